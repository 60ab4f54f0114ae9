// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The family icon and the hand cursor, read back through the resources of their libraries.
// main() for this program, which also checks the viewers' pictures (ViewerArtTest.cpp).
#include "ImageChecks.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>

namespace {

struct ImageCase {
  const char* path;
  int size;
};

class ResourceImage : public testing::TestWithParam<ImageCase> {};

TEST_P(ResourceImage, HasItsSizeInTrueColourWithAlpha) {
  const QImage image(QString::fromLatin1(GetParam().path));
  ASSERT_FALSE(image.isNull()) << GetParam().path;
  EXPECT_EQ(image.size(), QSize(GetParam().size, GetParam().size));
  EXPECT_TRUE(image.hasAlphaChannel());
  EXPECT_EQ(image.pixelColor(0, GetParam().size - 1).alpha(), 0) << "lower left corner";
}

INSTANTIATE_TEST_SUITE_P(FamilyIcon, ResourceImage,
                         testing::Values(ImageCase{":/ICON/family/16", 16},
                                         ImageCase{":/ICON/family/32", 32},
                                         ImageCase{":/ICON/family/48", 48},
                                         ImageCase{":/ICON/family/16@2x", 32},
                                         ImageCase{":/ICON/family/32@2x", 64},
                                         ImageCase{":/ICON/family/48@2x", 96}));

// Runs on the doubled screen that main() sets up.
TEST(FamilyIcon, HighDpiScreensGetTheDoubleSizedImage) {
  QIcon icon;
  icon.addFile(QStringLiteral(":/ICON/family/16"));
  const QImage twice = icon.pixmap(QSize(16, 16), 2.0).toImage();
  const QImage drawnTwice(QStringLiteral(":/ICON/family/16@2x"));
  EXPECT_TRUE(testsupport::showsTheSamePicture(twice, drawnTwice));
  // The comparison tells the drawn image from the small one scaled up, either way.
  const QImage small(QStringLiteral(":/ICON/family/16"));
  for (const Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
    EXPECT_FALSE(testsupport::showsTheSamePicture(small.scaled(32, 32, Qt::IgnoreAspectRatio, mode), drawnTwice))
        << "mode " << mode;
  }
}

struct CursorCase {
  const char* path;
  int size;
  int hotX;
  int hotY;
};

class HandCursor : public testing::TestWithParam<CursorCase> {};

TEST_P(HandCursor, IsABlackAndWhiteHandWithItsHotSpotOnTheFingerTip) {
  const CursorCase& c = GetParam();
  QImageReader reader(QString::fromLatin1(c.path));
  const QImage image = reader.read();
  ASSERT_FALSE(image.isNull()) << qPrintable(reader.errorString());
  EXPECT_EQ(image.size(), QSize(c.size, c.size));
  EXPECT_LE(image.colorCount(), 16);
  EXPECT_EQ(image.text(QStringLiteral("HotspotX")), QString::number(c.hotX));
  EXPECT_EQ(image.text(QStringLiteral("HotspotY")), QString::number(c.hotY));
  for (const QPoint corner : {QPoint(0, 0), QPoint(c.size - 1, 0), QPoint(0, c.size - 1),
                              QPoint(c.size - 1, c.size - 1)})
    EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
  // The hot spot is the black outline at the top of the raised finger: nothing above it,
  // white fill right below it.
  EXPECT_EQ(image.pixelColor(c.hotX, c.hotY), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(c.hotX, c.hotY - 1).alpha(), 0);
  EXPECT_EQ(image.pixelColor(c.hotX, c.hotY + c.size / 16), QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Cursor101, HandCursor,
                         testing::Values(CursorCase{":/CURSOR/101", 32, 13, 4},
                                         CursorCase{":/CURSOR/101@2x", 64, 26, 8}));

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A screen of twice the density: QIcon then looks for the "@2x" images beside the files.
  qputenv("QT_SCALE_FACTOR", "2");
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
