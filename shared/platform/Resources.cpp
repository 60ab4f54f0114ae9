// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The program's own resources, compiled in by Qt's resource system as ":/<type>/<id>".
#include "RuntimeServices.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace runtime {

namespace {

QString resourcePath(const QString& typeName, int id) {
  return QStringLiteral(":/%1/%2").arg(typeName).arg(id);
}

PlatformError missingResource(const QString& typeName, int id) {
  return PlatformError(
      QCoreApplication::translate("runtime", "The program has no resource %1 of type %2.").arg(id).arg(typeName));
}

int hotSpotCoordinate(const QImage& image, const QString& key) {
  bool ok = false;
  const int value = image.text(key).toInt(&ok);
  return ok ? value : -1;  // -1: Qt puts the hot spot in the middle
}

// Cursors are PNG images; read as nothing else, so that Qt does not load its image format
// plugins to ask each whether it reads them.
QImage readPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

// On a screen of twice the density, the image of twice the size drawn for it ("<id>@2x"),
// when the program has one.
QImage cursorImageForScreen(const QString& path, qreal& devicePixelRatio) {
  devicePixelRatio = 1;
  if (qGuiApp && qGuiApp->devicePixelRatio() >= 2 && QFile::exists(path + QStringLiteral("@2x"))) {
    const QImage image = readPng(path + QStringLiteral("@2x"));
    if (!image.isNull()) {
      devicePixelRatio = 2;
      return image;
    }
  }
  return readPng(path);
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
  qreal devicePixelRatio = 1;
  const QImage image = cursorImageForScreen(resourcePath(type, id), devicePixelRatio);
  if (image.isNull()) throw missingResource(type, id);
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  // The hot spot is given in the image's own pixels, as the X server takes it.
  return QCursor(pixmap, hotSpotCoordinate(image, QStringLiteral("HotspotX")),
                 hotSpotCoordinate(image, QStringLiteral("HotspotY")));
}

}  // namespace runtime
