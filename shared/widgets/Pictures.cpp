#include "Pictures.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>

namespace widgets {

QPixmap pictureForRatio(const QString& path, const char* format, qreal ratio) {
  // Qt's own choice among the "@Nx" images, as QIcon makes it; the reader takes the image's
  // device pixel ratio from the "@2x" in its name.
  QImageReader reader(qt_findAtNxFile(path, ratio), format);
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace widgets
