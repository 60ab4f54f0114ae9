#include "HighDpiChecks.h"

#include "QtPrinting.h"
#include "Twips.h"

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

double requestedRatio() {
  bool ok = false;
  const double ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok && ratio > 0 ? ratio : 1.0;
}

void expectIconSharp(const QIcon& icon, double ratio) {
  ASSERT_FALSE(icon.isNull());
  for (int size : {16, 32, 48}) {
    const int devicePixels = int(std::lround(size * ratio));
    EXPECT_EQ(icon.pixmap(QSize(size, size), ratio).size(), QSize(devicePixels, devicePixels))
        << size << " pixels at ratio " << ratio;
  }
}

void expectLabelsSizedAsLaidOut(const QWidget* window, std::initializer_list<LaidOutLabel> labels) {
  for (const LaidOutLabel& label : labels) {
    const auto* control = window->findChild<QWidget*>(QLatin1String(label.name));
    ASSERT_NE(control, nullptr) << label.name;
    const QSize text = control->sizeHint();
    const QSize laidOut = twips::size(label.width, label.height);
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
    if (background - qGray(image.pixel(column, row)) > kDarker) return int(row / ratio);
  }
  return -1;
}

void expectWindowIconSharpAtBothRatios(const QWidget* window) {
  for (double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    expectIconSharp(window->windowIcon(), ratio);
  }
}

void expectLayout(const QWidget* window, QSize size, std::initializer_list<Place> places) {
  ASSERT_EQ(window->devicePixelRatio(), requestedRatio());
  EXPECT_EQ(window->size(), size);
  for (const Place& place : places) {
    const auto* control = window->findChild<const QWidget*>(QLatin1String(place.objectName));
    ASSERT_NE(control, nullptr) << place.objectName;
    if (place.rect.isEmpty())
      EXPECT_EQ(control->pos(), place.rect.topLeft()) << place.objectName;
    else
      EXPECT_EQ(control->geometry(), place.rect) << place.objectName;
  }
}

void expectNoLineAbove(QWidget* window, const char* firstControl, std::initializer_list<int> columns) {
  const auto* control = window->findChild<const QWidget*>(QLatin1String(firstControl));
  ASSERT_NE(control, nullptr) << firstControl;
  const int above = control->mapTo(window, QPoint(0, 0)).y();
  for (int x : columns) {
    const int row = firstDarkRow(window, x);
    EXPECT_TRUE(row < 0 || row >= above) << "a line in row " << row << " at x " << x;
  }
}

void expectTheCaptionOnTheTopLine(QWidget* frame, int x) {
  const int captionHeight = QFontMetrics(frame->font()).height();
  const int row = firstDarkRow(frame, x);
  EXPECT_GT(row, 0) << frame->objectName() << ": the line runs below the caption's top";
  EXPECT_LT(row, captionHeight) << frame->objectName() << ": the line runs above the caption's bottom";
}

}  // namespace highdpi
