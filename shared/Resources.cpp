// The program's own resources, compiled in by Qt's resource system as ":/<type>/<id>".
#include "RuntimeServices.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace runtime {

namespace {

QString resourcePath(const QString& typeName, int id) {
  return QStringLiteral(":/%1/%2").arg(typeName).arg(id);
}

PlatformError missingResource(const QString& typeName, int id) {
  return PlatformError(QStringLiteral("The program has no resource %1 of type %2.").arg(id).arg(typeName));
}

int hotSpotCoordinate(const QImage& image, const QString& key) {
  bool ok = false;
  const int value = image.text(key).toInt(&ok);
  return ok ? value : -1;  // -1: Qt puts the hot spot in the middle
}

}  // namespace

QByteArray loadResourceBytes(const char* typeName, int id) {
  const QString type = QString::fromLatin1(typeName);
  QFile resource(resourcePath(type, id));
  if (!resource.open(QIODevice::ReadOnly)) throw missingResource(type, id);
  return resource.readAll();
}

QCursor loadResourceCursor(int id) {
  const QString type = QStringLiteral("CURSOR");
  // Cursors are PNG images; read as nothing else, so that Qt does not load its image format
  // plugins to ask each whether it reads them.
  QImageReader reader(resourcePath(type, id), "png");
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  if (image.isNull()) throw missingResource(type, id);
  return QCursor(QPixmap::fromImage(image), hotSpotCoordinate(image, QStringLiteral("HotspotX")),
                 hotSpotCoordinate(image, QStringLiteral("HotspotY")));
}

}  // namespace runtime
