// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The viewers' pictures as the viewer programs will embed them, read from their folder.
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// VIEWER_ART_FOLDER has to be a string literal, because it is joined to "/" at compile time. The
// name is taken as Latin-1.
QString artFile(const char* name) {
  return QStringLiteral(VIEWER_ART_FOLDER "/") + QString::fromLatin1(name);
}

struct PictureCase {
  const char* file;
  const char* format;
  int width;
  int height;
};

class ViewerPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(ViewerPicture, HasItsFormatAndSize) {
  QImageReader reader(artFile(GetParam().file));
  // The format is checked without stopping the test, so that a file that cannot be decoded still
  // reaches the read below and reports the reader's own error.
  EXPECT_EQ(reader.format(), QByteArray(GetParam().format));
  const QImage image = reader.read();
  ASSERT_FALSE(image.isNull()) << qPrintable(reader.errorString());
  EXPECT_EQ(image.size(), QSize(GetParam().width, GetParam().height));
  if (QByteArray(GetParam().format) == "png") {
    // Only the PNG pictures carry a palette to check, since a JPEG is not stored with one.
    EXPECT_EQ(image.format(), QImage::Format_Indexed8) << "a palette of 256 colours";
    EXPECT_LE(image.colorCount(), 256);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ViewerPicture,
    testing::Values(PictureCase{"dovrane-background.jpg", "jpeg", 400, 500},
                    PictureCase{"dovrane-background@2x.jpg", "jpeg", 800, 1000},
                    PictureCase{"pellisk-smiley.jpg", "jpeg", 110, 93},
                    PictureCase{"pellisk-smiley@2x.jpg", "jpeg", 220, 186},
                    PictureCase{"dovrane-heart-16.png", "png", 16, 16},
                    PictureCase{"dovrane-heart-32.png", "png", 32, 32},
                    PictureCase{"dovrane-heart-48.png", "png", 48, 48},
                    PictureCase{"dovrane-heart-64.png", "png", 64, 64},
                    PictureCase{"dovrane-heart-96.png", "png", 96, 96}));

// The picture for high-DPI screens is the same drawing at twice the size: halved, it differs
// from the picture of ratio 1 by little more than the JPEG coding of each (a drawing moved
// or changed by a few pixels differs by far more).
TEST(DoubleSizedPicture, IsTheSameDrawingAtTwiceTheSize) {
  for (const char* name : {"dovrane-background", "pellisk-smiley"}) {
    SCOPED_TRACE(name);
    const QImage single(artFile(name) + QStringLiteral(".jpg"));
    const QImage doubled(artFile(name) + QStringLiteral("@2x.jpg"));
    ASSERT_FALSE(single.isNull() || doubled.isNull());
    ASSERT_EQ(doubled.size(), single.size() * 2);
    const QImage halved = doubled.scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    for (int y = 0; y < single.height(); ++y) {
      for (int x = 0; x < single.width(); ++x) {
        const QColor a = single.pixelColor(x, y);
        const QColor b = halved.pixelColor(x, y);
        difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
      }
    }
    EXPECT_LT(difference / (3.0 * single.width() * single.height()), 4.0);
  }
}

// Where the red heading is written the background holds nothing but the pale blue
// gradient: no red from the corner hearts, and each row of one even shade.
TEST(DovraneBackground, KeepsTheHeadingAreaCalm) {
  const QImage image(artFile("dovrane-background.jpg"));
  ASSERT_FALSE(image.isNull());
  // The area is columns 105 to 294 of the top 130 rows. Each pixel is compared with the first one
  // of its row, adding the differences in red and blue: 7 and 5 make 12 and pass, 7 and 6 make 13
  // and fail. The assertion ends the test at the first bad pixel instead of reporting thousands.
  for (int y = 0; y < 130; ++y) {
    const QColor rowStart = image.pixelColor(105, y);
    EXPECT_GT(rowStart.blue(), rowStart.red()) << "row " << y;
    for (int x = 105; x < 295; ++x) {
      const QColor here = image.pixelColor(x, y);
      ASSERT_LE(std::abs(here.red() - rowStart.red()) + std::abs(here.blue() - rowStart.blue()), 12)
          << x << "," << y;
    }
  }
}

TEST(DovraneBackground, HasRedHeartsInBothTopCornersAndDarkensDownwards) {
  const QImage image(artFile("dovrane-background.jpg"));
  ASSERT_FALSE(image.isNull());
  auto isRed = [&](int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return c.red() > 150 && c.green() < 80 && c.blue() < 80;
  };
  // The right pair mirrors the left one across the width of 400: 40 becomes 360 and 76 becomes
  // 324, on the same rows.
  EXPECT_TRUE(isRed(40, 42) && isRed(76, 76)) << "left pair";
  EXPECT_TRUE(isRed(360, 42) && isRed(324, 76)) << "right pair";
  EXPECT_GT(image.pixelColor(200, 150).lightness(), image.pixelColor(200, 499).lightness());
}

TEST(PelliskSmiley, IsAYellowFaceOnWhite) {
  const QImage image(artFile("pellisk-smiley.jpg"));
  ASSERT_FALSE(image.isNull());
  // The corners follow from the size of 110 by 93. The limit of 245 instead of 255 leaves room for
  // the small errors of JPEG compression.
  for (const QPoint corner : {QPoint(0, 0), QPoint(109, 0), QPoint(0, 92), QPoint(109, 92)})
    EXPECT_GE(image.pixelColor(corner).lightness(), 245) << corner.x() << "," << corner.y();
  // Strong red and green with little blue make yellow; a white pixel would pass the first two
  // checks and fail the one on blue.
  const QColor cheek = image.pixelColor(30, 46);
  EXPECT_GT(cheek.red(), 200);
  EXPECT_GT(cheek.green(), 150);
  EXPECT_LT(cheek.blue(), 90);
}

}  // namespace
