#include "HighDpiChecks.h"

#include <QPixmap>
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

}  // namespace highdpi
