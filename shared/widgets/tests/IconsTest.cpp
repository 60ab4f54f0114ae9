// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The family icon at both device pixel ratios: its own images of twice the size are used
// at ratio 2, whatever the ratio of the screen when the icon was made.
#include "HighDpiChecks.h"
#include "Icons.h"
#include "ImageChecks.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QVector>

#include <gtest/gtest.h>

namespace {

// What `icon` paints into a canvas of `logicalSize` at `ratio` filled with `ground`, in
// device pixels.
QImage paintedAt(const QIcon& icon, int logicalSize, double ratio, Qt::GlobalColor ground = Qt::transparent) {
  QImage canvas(QSize(logicalSize, logicalSize) * ratio, QImage::Format_ARGB32_Premultiplied);
  canvas.setDevicePixelRatio(ratio);
  canvas.fill(ground);
  QPainter painter(&canvas);
  icon.paint(&painter, QRect(0, 0, logicalSize, logicalSize));
  painter.end();
  canvas.setDevicePixelRatio(1.0);
  return canvas;
}

TEST(FamilyIcon, EachSizeAtEachRatioIsItsOwnDrawnImage) {
  const QIcon icon = widgets::familyIcon();
  struct Case {
    int logicalSize;
    double ratio;
    const char* image;
  };
  const Case cases[] = {
      {16, 1.0, ":/ICON/family/16"},    {32, 1.0, ":/ICON/family/32"},    {48, 1.0, ":/ICON/family/48"},
      {16, 2.0, ":/ICON/family/16@2x"}, {32, 2.0, ":/ICON/family/32@2x"}, {48, 2.0, ":/ICON/family/48@2x"},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.image);
    const QImage expected(QString::fromLatin1(one.image));
    ASSERT_FALSE(expected.isNull());
    EXPECT_TRUE(testsupport::showsTheSamePicture(
        icon.pixmap(QSize(one.logicalSize, one.logicalSize), one.ratio).toImage(), expected));
    EXPECT_TRUE(testsupport::showsTheSamePicture(paintedAt(icon, one.logicalSize, one.ratio), expected));
  }
  for (double ratio : {1.0, 2.0}) highdpi::expectIconSharp(icon, ratio);
}

TEST(FamilyIcon, AFolderWithoutImagesGivesANullIcon) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  EXPECT_TRUE(widgets::iconFromFolder(empty.path() + QLatin1Char('/')).isNull());
  EXPECT_TRUE(widgets::iconFromFolder(QStringLiteral(":/ICON/no-such-folder/")).isNull());
}

// Writes "<folder>16", "32" and "48" as palette PNGs: a red square on a transparent ground,
// as drawing programs often save small icons.
void writePaletteImages(const QString& folder) {
  for (int size : {16, 32, 48}) {
    QImage image(size, size, QImage::Format_Indexed8);
    image.setColorTable(QVector<QRgb>{qRgba(0, 0, 0, 0), qRgba(255, 0, 0, 255)});
    image.fill(0);
    for (int y = size / 4; y < size * 3 / 4; ++y)
      for (int x = size / 4; x < size * 3 / 4; ++x) image.setPixel(x, y, 1);
    ASSERT_TRUE(image.save(folder + QString::number(size), "png"));
  }
}

// At fractional ratios no image has the size asked for: a larger one is made smaller, and
// drawn, whatever the format of its file.
TEST(FolderIcon, PaletteImagesAreScaledAndDrawnAtFractionalRatios) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString prefix = folder.path() + QLatin1Char('/');
  writePaletteImages(prefix);
  const QIcon icon = widgets::iconFromFolder(prefix);
  for (double ratio : {1.25, 1.5, 1.75}) {
    SCOPED_TRACE(ratio);
    for (int size : {16, 32}) {
      const QImage scaled = icon.pixmap(QSize(size, size), ratio).toImage();
      EXPECT_EQ(QColor(scaled.pixel(scaled.width() / 2, scaled.height() / 2)), QColor(Qt::red)) << size;
      EXPECT_EQ(qAlpha(scaled.pixel(0, 0)), 0) << size;

      const QImage canvas = paintedAt(icon, size, ratio, Qt::white);
      EXPECT_EQ(QColor(canvas.pixel(canvas.width() / 2, canvas.height() / 2)), QColor(Qt::red)) << size;
      EXPECT_EQ(QColor(canvas.pixel(0, 0)), QColor(Qt::white)) << size;
    }
  }
}

}  // namespace
