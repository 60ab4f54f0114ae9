// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "Icons.h"

#include "Pictures.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>

#include <future>
#include <memory>
#include <utility>
#include <vector>

namespace widgets {

namespace {

// Read as PNG, and only as PNG. Held in the one format that Qt's painting and scaling handle
// in every case, whatever the file's own (a palette image scaled to a fractional ratio's size
// would end the program).
QImage readPng(const QString& path) {
  QImage image = imageReadAs(path, "png");
  if (!image.isNull()) image.convertTo(QImage::Format_ARGB32_Premultiplied);
  return image;
}

// One image of an icon: its pixels, and the device pixel ratio it is drawn for (2 for an
// "@2x" image, from its name).
struct IconImage {
  QPixmap pixmap;
  qreal ratio = 1.0;
};

// The images of an icon, decoded on a thread of their own from the moment the icon is made;
// the first use waits for them.
class DeferredImages {
public:
  explicit DeferredImages(const QStringList& paths)
      : decoding_(std::async(std::launch::async, [paths] {
          std::vector<QImage> images;
          for (const QString& path : paths) images.push_back(readPng(path));
          return images;
        })) {}

  const std::vector<IconImage>& images() {
    if (decoding_.valid()) {
      for (const QImage& image : decoding_.get()) {
        if (image.isNull()) continue;
        // Kept as converted, its ratio too, so that the pixels handed on are those of the file.
        images_.push_back({QPixmap::fromImage(image, Qt::NoFormatConversion), image.devicePixelRatio()});
      }
    }
    return images_;
  }

  // The image for `devicePixels` at `ratio`: the one of that size drawn for that ratio,
  // else one of that size, else the smallest larger one made smaller, else the largest.
  QPixmap bestFor(const QSize& devicePixels, qreal ratio) {
    const IconImage* sameSize = nullptr;
    const IconImage* larger = nullptr;
    const IconImage* largest = nullptr;
    for (const IconImage& image : images()) {
      const QSize size = image.pixmap.size();  // in device pixels, whatever its ratio
      if (size == devicePixels && qFuzzyCompare(image.ratio, ratio)) return image.pixmap;
      if (size == devicePixels && sameSize == nullptr) sameSize = &image;
      const bool covers = size.width() >= devicePixels.width() && size.height() >= devicePixels.height();
      if (covers && (larger == nullptr || size.width() < larger->pixmap.width())) larger = &image;
      if (largest == nullptr || size.width() > largest->pixmap.width()) largest = &image;
    }
    if (sameSize != nullptr) return sameSize->pixmap;
    if (larger != nullptr) {
      return larger->pixmap.scaled(devicePixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return largest != nullptr ? largest->pixmap : QPixmap();
  }

  QList<QSize> sizes() {
    QList<QSize> sizes;
    for (const IconImage& image : images()) {
      if (!sizes.contains(image.pixmap.size())) sizes.append(image.pixmap.size());
    }
    return sizes;
  }

private:
  std::future<std::vector<QImage>> decoding_;
  std::vector<IconImage> images_;
};

// The pixmap in `mode`: a disabled or selected icon as the style draws one.
QPixmap inMode(const QPixmap& pixmap, QIcon::Mode mode) {
  if (mode == QIcon::Normal || pixmap.isNull()) return pixmap;
  QStyleOption option;
  option.palette = QApplication::palette();
  return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
}

// An icon engine over deferred images: nothing waits for the decoding until the first
// pixmap or size is asked for, which for a window icon is when the window is created,
// after its controls are built.
class DeferredIconEngine : public QIconEngine {
public:
  explicit DeferredIconEngine(std::shared_ptr<DeferredImages> images) : images_(std::move(images)) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override { return inDevicePixels(size, mode, 1.0); }
  // QIcon::pixmap(size, ratio) gives `size` in device pixels up to Qt 6.7 and in
  // device-independent pixels from Qt 6.8 on.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return inDevicePixels(size * scale, mode, scale);
#else
    return inDevicePixels(size, mode, scale);
#endif
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const qreal ratio = painter->device()->devicePixelRatio();
    QPixmap shown = inDevicePixels(rect.size() * ratio, mode, ratio);
    shown.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, shown);
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return images_->bestFor(size, 1.0).size().boundedTo(size);
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return images_->sizes(); }
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new DeferredIconEngine(images_); }

private:
  QPixmap inDevicePixels(const QSize& devicePixels, QIcon::Mode mode, qreal ratio) {
    return inMode(images_->bestFor(devicePixels, ratio), mode);
  }

  std::shared_ptr<DeferredImages> images_;
};

}  // namespace

QIcon iconFromFolder(const QString& folder) {
  QStringList paths;
  for (const char* size : {"16", "32", "48"}) {
    for (const char* scale : {"", "@2x"}) {
      const QString path = folder + QLatin1String(size) + QLatin1String(scale);
      if (QFile::exists(path)) paths.append(path);
    }
  }
  if (paths.isEmpty()) return {};
  return QIcon(new DeferredIconEngine(std::make_shared<DeferredImages>(paths)));
}

QIcon familyIcon() { return iconFromFolder(QStringLiteral(":/ICON/family/")); }

}  // namespace widgets
