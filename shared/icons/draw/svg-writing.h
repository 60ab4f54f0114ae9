// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The pieces the drawing programs write their scalable icons from: a QPainterPath as the
// "d" attribute of an SVG path, numbers and colours as SVG writes them.
#pragma once

#include <QColor>
#include <QDir>
#include <QFile>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace svg {

inline QString number(qreal value) { return QString::number(value, 'g', 6); }

inline QString point(qreal x, qreal y) { return number(x) + QLatin1Char(' ') + number(y); }

// "#rrggbb"; the alpha goes into an opacity attribute of its own (see opacity()).
inline QString colour(const QColor& colour) { return colour.name(QColor::HexRgb); }

inline QString opacity(const QColor& colour) { return number(colour.alphaF()); }

// Every subpath of a closed shape ends with "Z", so that a stroke joins at its start; an
// open stroke keeps its ends.
inline QString pathData(const QPainterPath& path, bool closed) {
  QString data;
  const QString close = closed ? QStringLiteral(" Z") : QString();
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    switch (element.type) {
      case QPainterPath::MoveToElement:
        if (i > 0) data += close + QLatin1Char(' ');
        data += QStringLiteral("M ") + point(element.x, element.y);
        break;
      case QPainterPath::LineToElement:
        data += QStringLiteral(" L ") + point(element.x, element.y);
        break;
      case QPainterPath::CurveToElement:
        data += QStringLiteral(" C ") + point(element.x, element.y);
        break;
      case QPainterPath::CurveToDataElement:
        data += QLatin1Char(' ') + point(element.x, element.y);
        break;
    }
  }
  return data + close;
}

// Writes the document to folder/name, or ends the program with a message.
inline void save(const QString& document, const QString& folder, const QString& name) {
  const QByteArray text = document.toUtf8();
  QFile file(QDir(folder).filePath(name));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
    std::exit(1);
  }
}

}  // namespace svg
