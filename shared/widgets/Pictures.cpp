// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "Pictures.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>

namespace widgets {

QImage imageReadAs(const QString& path, const char* format) {
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

QPixmap pictureForRatio(const QString& path, const char* format, qreal ratio) {
  // Qt's own choice among the "@Nx" images, as QIcon makes it; the reader takes the image's
  // device pixel ratio from the "@2x" in its name.
  return QPixmap::fromImage(imageReadAs(qt_findAtNxFile(path, ratio), format));
}

}  // namespace widgets
