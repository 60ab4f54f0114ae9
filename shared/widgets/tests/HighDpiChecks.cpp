#include "HighDpiChecks.h"

#include <QPixmap>
#include <QWidget>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace highdpi
