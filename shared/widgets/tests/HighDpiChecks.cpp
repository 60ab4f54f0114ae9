// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "HighDpiChecks.h"

#include "ImageChecks.h"
#include "QtPrinting.h"
#include "Twips.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace highdpi {

// The checks compare what a window reports and paints with expected figures, at the device pixel
// ratio read here from the environment. Those of layout and labels ask the widgets for their sizes
// and places, while those of lines and pictures grab the painted pixels, which are device pixels,
// and use the ratio to relate them to device-independent ones. A ratio that is unset, not a
// number, zero or negative counts as 1.
double requestedRatio() {
  bool ok = false;
  const double ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok && ratio > 0 ? ratio : 1.0;
}

void expectIconSharp(const QIcon& icon, double ratio) {
  ASSERT_FALSE(icon.isNull());
  for (int size : {16, 32, 48}) {
    // The size of the pixmap is in device pixels: 16 at ratio 1.5 must give 24. An icon with
    // nothing larger than 16 would give 16 there and fail.
    const int devicePixels = int(std::lround(size * ratio));
    EXPECT_EQ(icon.pixmap(QSize(size, size), ratio).size(), QSize(devicePixels, devicePixels))
        << size << " pixels at ratio " << ratio;
  }
}

void expectLabelsSizedAsLaidOut(const QWidget* window, std::initializer_list<LaidOutLabel> labels) {
  for (const LaidOutLabel& label : labels) {
    const auto* control = window->findChild<QWidget*>(QLatin1String(label.name));
    ASSERT_NE(control, nullptr) << label.name;
    // The size hint follows from the text and font, so a wrong face shows here even when the
    // label's geometry was set to the right size.
    const QSize text = control->sizeHint();
    const QSize laidOut = twips::size(label.width, label.height);
    // The 2 pixels hold up to a width of 100; a label laid out 300 wide may be off by 6.
    const double widthTolerance = std::max(2.0, 0.02 * laidOut.width());
    EXPECT_LE(std::abs(text.width() - laidOut.width()), widthTolerance)
        << label.name << ": " << text.width() << " pixels wide, laid out " << laidOut.width();
    EXPECT_LE(std::abs(text.height() - laidOut.height()), 1)
        << label.name << ": " << text.height() << " pixels high, laid out " << laidOut.height();
  }
}

int firstDarkRow(QWidget* widget, int x) {
  const QPixmap painted = widget->grab();
  const QImage image = painted.toImage();
  const double ratio = painted.devicePixelRatio();
  const int column = int(std::lround((x + 0.5) * ratio));
  const int background = qGray(widget->palette().color(QPalette::Window).rgb());
  constexpr int kDarker = 10;
  for (int row = 0; row < image.height(); ++row) {
    // Only a darker pixel counts, by more than 10 grey levels: on a background of 240, 230 is
    // passed over and 229 is found. The row is then brought back from device pixels, so row 5 at
    // ratio 2 is returned as 2.
    if (background - qGray(image.pixel(column, row)) > kDarker) return int(row / ratio);
  }
  return -1;
}

void expectWindowIconSharpAtBothRatios(const QWidget* window) {
  for (double ratio : {1.0, 2.0, requestedRatio()}) {
    SCOPED_TRACE(ratio);
    expectIconSharp(window->windowIcon(), ratio);
  }
}

void expectLayout(const QWidget* window, QSize size, const std::vector<Place>& places) {
  // At another ratio than the requested one, matching sizes would prove nothing about it, so the
  // check stops here.
  ASSERT_EQ(window->devicePixelRatio(), requestedRatio());
  EXPECT_EQ(window->size(), size);
  for (const Place& place : places) {
    const auto* control = window->findChild<const QWidget*>(QLatin1String(place.objectName));
    ASSERT_NE(control, nullptr) << place.objectName;
    // A rectangle is empty when its width or height is zero or less. Position and geometry are
    // both relative to the control's parent, so a control inside a frame is given its place in
    // that frame.
    if (place.rect.isEmpty())
      EXPECT_EQ(control->pos(), place.rect.topLeft()) << place.objectName;
    else
      EXPECT_EQ(control->geometry(), place.rect) << place.objectName;
  }
}

void expectNoLineAbove(QWidget* window, const char* firstControl, std::initializer_list<int> columns) {
  const auto* control = window->findChild<const QWidget*>(QLatin1String(firstControl));
  ASSERT_NE(control, nullptr) << firstControl;
  // The control may sit inside other widgets, while firstDarkRow counts from the top of the
  // window, so its top is mapped to the window first.
  const int above = control->mapTo(window, QPoint(0, 0)).y();
  for (int x : columns) {
    const int row = firstDarkRow(window, x);
    // With the control at 24, a line in row 23 fails; row 24 belongs to the control, and a
    // negative row means that the column has no line.
    EXPECT_TRUE(row < 0 || row >= above) << "a line in row " << row << " at x " << x;
  }
}

void expectTheCaptionOnTheTopLine(QWidget* frame, int x) {
  const int captionHeight = QFontMetrics(frame->font()).height();
  // The column must lie beside the caption's text, or its letters could be the first dark row. A
  // column without a line gives -1 and fails the first check below.
  const int row = firstDarkRow(frame, x);
  EXPECT_GT(row, 0) << frame->objectName() << ": the line runs below the caption's top";
  EXPECT_LT(row, captionHeight) << frame->objectName() << ": the line runs above the caption's bottom";
}

namespace {

// The name of the picture of twice the size beside `picture`.
QString doubleSizedName(const QString& picture) {
  const QFileInfo info(picture);
  const QString suffix = info.suffix();
  const QString base = suffix.isEmpty() ? picture : picture.left(picture.size() - suffix.size() - 1);
  return base + QStringLiteral("@2x") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

// The mean difference of the colour channels of two images of one size.
double meanDifference(const QImage& first, const QImage& second) {
  // The loops take their bounds from the first image alone, so both must have the same size, and
  // it must not be empty because the sum is divided by the pixel count.
  const QImage a = first.convertToFormat(QImage::Format_RGB32);
  const QImage b = second.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * a.width() * a.height());
}

}  // namespace

void expectPictureShownSharp(QWidget* widget, QRect area, const QString& picture) {
  const double ratio = requestedRatio();
  const QImage shown = widget->grab(area).toImage();
  const QImage single(picture);
  const QImage doubled(doubleSizedName(picture));
  ASSERT_FALSE(single.isNull()) << picture.toStdString();
  ASSERT_FALSE(doubled.isNull()) << doubleSizedName(picture).toStdString();
  if (ratio == 1.0 || ratio == 2.0) {
    const int scale = int(ratio);
    const QImage& expected = scale == 1 ? single : doubled;
    // The area is scaled to device pixels before the crop: 100 by 40 at ratio 2 is compared with
    // the top left 200 by 80 of the doubled picture.
    EXPECT_TRUE(testsupport::showsTheSamePicture(shown, expected.copy(QRect(QPoint(), area.size() * scale))))
        << picture.toStdString() << " at ratio " << ratio;
    return;
  }
  const QSize size = shown.size();
  // Cropping before scaling keeps both candidates on the same part of the picture. For an area of
  // 40 by 20 at ratio 1.5, 80 by 40 shrinks and 40 by 20 stretches to the 60 by 30 shown.
  const auto resized = [size](const QImage& image, QSize part) {
    return image.copy(QRect(QPoint(), part)).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };
  const QImage fromDoubled = resized(doubled, area.size() * 2);
  const QImage fromSingle = resized(single, area.size());
  // The picture needs fine detail for this to tell the two apart: with one flat colour both
  // differences are equal and the check fails.
  EXPECT_LT(meanDifference(shown, fromDoubled), meanDifference(shown, fromSingle))
      << picture.toStdString() << " at ratio " << ratio;
}

}  // namespace highdpi
