// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Pictures of a program's own that stay sharp on high-DPI screens.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace widgets {

// The image in the file (or resource) at `path`, read in `format` only: Qt loads no other
// image format plugin to ask about the file. A null image when it cannot be read.
QImage imageReadAs(const QString& path, const char* format);

// The picture in the file (or resource) at `path`, read in `format` only (no other image
// format plugin is asked), for a screen of device pixel ratio `ratio`: above 1, the toolkit
// picks the image of twice the size beside it ("<name>@2x.<suffix>", or "<name>@2x" for a
// name without a suffix) where there is one, and the pixmap carries that image's ratio, so
// that it is laid out at the same size as the picture of ratio 1. A null pixmap when the
// picture cannot be read.
QPixmap pictureForRatio(const QString& path, const char* format, qreal ratio);

}  // namespace widgets
