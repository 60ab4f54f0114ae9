// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Comparing drawn images by what they show. Converting straight alpha to premultiplied alpha
// rounds differently on different processors (Qt picks a SIMD path at run time), so two
// images of the same picture may differ by one step in a channel of a semi-transparent pixel.
// Header only: the programs that include it link Qt GUI and GoogleTest themselves.
#pragma once

#include "QtPrinting.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

namespace testsupport {

// `actual` shows the picture of `expected`: the same size and, with both in premultiplied
// alpha, every channel of every pixel within one step. Names the first pixel that differs.
inline testing::AssertionResult showsTheSamePicture(const QImage& actual, const QImage& expected) {
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height()
                                       << ", expected " << expected.width() << "x" << expected.height();
  }
  const QImage a = actual.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage b = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      const bool near = std::abs(qAlpha(p) - qAlpha(q)) <= 1 && std::abs(qRed(p) - qRed(q)) <= 1 &&
                        std::abs(qGreen(p) - qGreen(q)) <= 1 && std::abs(qBlue(p) - qBlue(q)) <= 1;
      if (!near) {
        return testing::AssertionFailure()
               << "pixel (" << x << "," << y << ") is 0x" << QString::number(p, 16)
               << " premultiplied, expected 0x" << QString::number(q, 16);
      }
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace testsupport
