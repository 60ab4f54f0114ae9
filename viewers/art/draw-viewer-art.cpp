// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Draws the viewers' pictures into the folder given as the first argument: Dovrane's
// background and heart icon, Pellisk's smiley, the two pictures also at twice the size for
// high-DPI screens ("@2x"). The 16 px icon is a pixel map written out below, one character a
// pixel; everything else is drawn with QPainter, and the scalable icon is the drawing of the
// larger sizes written as SVG. Built and run by make-art.sh; the programs only embed the
// results.
#include "../../shared/icons/draw/svg-writing.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

using Palette = QMap<char, QColor>;

// Turns rows of characters into an image; '.' is transparent, every other character is
// looked up in the palette.
QImage imageFromRows(const QStringList& rows, int width, const Palette& palette) {
  QImage image(width, static_cast<int>(rows.size()), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < rows.size(); ++y) {
    const QString& row = rows[y];
    if (row.size() > width) {
      std::fprintf(stderr, "row %d is %d pixels wide\n", y, static_cast<int>(row.size()));
      std::exit(1);
    }
    for (int x = 0; x < row.size(); ++x) {
      const char key = row[x].toLatin1();
      if (key == '.') continue;
      if (!palette.contains(key)) {
        std::fprintf(stderr, "no colour for '%c' at %d,%d\n", key, x, y);
        std::exit(1);
      }
      image.setPixelColor(x, y, palette.value(key));
    }
  }
  return image;
}

void save(const QImage& image, const QString& folder, const QString& name, const char* format,
          int quality = -1) {
  const QString path = QDir(folder).filePath(name);
  if (!image.save(path, format, quality)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

// A heart filling the unit square, its point at the bottom centre.
QPainterPath unitHeart() {
  QPainterPath heart;
  heart.moveTo(0.5, 0.24);
  heart.cubicTo(0.47, 0.08, 0.3, 0.0, 0.16, 0.03);
  heart.cubicTo(0.0, 0.07, -0.04, 0.3, 0.04, 0.45);
  heart.cubicTo(0.14, 0.65, 0.36, 0.78, 0.5, 0.98);
  heart.cubicTo(0.64, 0.78, 0.86, 0.65, 0.96, 0.45);
  heart.cubicTo(1.04, 0.3, 1.0, 0.07, 0.84, 0.03);
  heart.cubicTo(0.7, 0.0, 0.53, 0.08, 0.5, 0.24);
  heart.closeSubpath();
  return heart;
}

// A glossy red heart of `size` pixels, centred on `centre` and turned by `degrees`.
void paintHeart(QPainter& painter, QPointF centre, qreal size, qreal degrees) {
  painter.save();
  painter.translate(centre);
  painter.rotate(degrees);
  painter.scale(size, size);
  painter.translate(-0.5, -0.5);
  QRadialGradient fill(QPointF(0.35, 0.3), 0.75);
  fill.setColorAt(0.0, QColor(255, 96, 104));
  fill.setColorAt(0.55, QColor(222, 20, 36));
  fill.setColorAt(1.0, QColor(150, 0, 16));
  painter.setPen(QPen(QColor(120, 0, 14), 1.6 / size));
  painter.setBrush(fill);
  painter.drawPath(unitHeart());
  // A highlight on the left lobe.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 120));
  painter.drawEllipse(QRectF(0.17, 0.13, 0.16, 0.1));
  painter.restore();
}

// ---- Dovrane's background: 400 x 500, pale blue darkening downwards, hearts at the top
// corners. The heading's labels sit between x 73 and 321 and above y 126: the hearts keep
// to the corners beside and above them.

void paintHeartPair(QPainter& painter, bool leftCorner) {
  const qreal mirror = leftCorner ? 1.0 : -1.0;
  const qreal x0 = leftCorner ? 0.0 : 400.0;
  paintHeart(painter, QPointF(x0 + mirror * 40, 42), 58, mirror * -14);
  paintHeart(painter, QPointF(x0 + mirror * 76, 76), 38, mirror * 16);
}

// The picture drawn `scale` times as large, in the same coordinates.
QImage dovraneBackground(int scale) {
  QImage image(400 * scale, 500 * scale, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  QLinearGradient sky(0, 0, 0, 500);
  sky.setColorAt(0.0, QColor(232, 242, 255));
  sky.setColorAt(0.3, QColor(208, 226, 250));
  sky.setColorAt(1.0, QColor(104, 146, 208));
  painter.fillRect(QRect(0, 0, 400, 500), sky);
  paintHeartPair(painter, true);
  paintHeartPair(painter, false);
  return image;
}

// ---- Dovrane's icon: a red heart on a magenta square with a blue edge, 256 colours.

QImage dovraneIconSixteen() {
  const Palette palette{{'B', QColor(24, 40, 168)},  {'m', QColor(224, 40, 200)},
                        {'d', QColor(184, 8, 28)},   {'r', QColor(228, 16, 32)},
                        {'R', QColor(120, 0, 14)},   {'w', QColor(255, 170, 176)}};
  return imageFromRows({
                           "BBBBBBBBBBBBBBBB",
                           "BmmmmmmmmmmmmmmB",
                           "BmmmmmmmmmmmmmmB",
                           "BmmRRRmmmmRRRmmB",
                           "BmRrrrRmmRrrrRmB",
                           "BmRwwrrRRrrrrRmB",
                           "BmRwrrrrrrrrrRmB",
                           "BmRrrrrrrrrrdRmB",
                           "BmmRrrrrrrrdRmmB",
                           "BmmmRrrrrrdRmmmB",
                           "BmmmmRrrrdRmmmmB",
                           "BmmmmmRrdRmmmmmB",
                           "BmmmmmmRRmmmmmmB",
                           "BmmmmmmmmmmmmmmB",
                           "BmmmmmmmmmmmmmmB",
                           "BBBBBBBBBBBBBBBB",
                       },
                       16, palette);
}

const QColor iconEdge(24, 40, 168);
const QColor iconMagentaTop(236, 64, 214);
const QColor iconMagentaFoot(196, 28, 176);

QImage dovraneIconDrawn(int size) {
  QImage image(size, size, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal edge = size / 16.0;
  painter.fillRect(image.rect(), iconEdge);
  QLinearGradient magenta(0, 0, 0, size);
  magenta.setColorAt(0.0, iconMagentaTop);
  magenta.setColorAt(1.0, iconMagentaFoot);
  painter.fillRect(QRectF(edge, edge, size - 2 * edge, size - 2 * edge), magenta);
  paintHeart(painter, QPointF(size / 2.0, size / 2.0 + edge * 0.4), size * 0.74, 0);
  return image;
}

// The drawing of dovraneIconDrawn() on a 48-unit grid, as SVG: the heart is paintHeart()'s
// unit heart, placed by the same transformation, its outline as thin as in the 256 px image.
QString dovraneIconScalable() {
  const qreal size = 48;
  const qreal edge = size / 16.0;
  const qreal heart = size * 0.74;
  const QString placement = QStringLiteral("translate(%1) scale(%2) translate(-0.5 -0.5)")
                                .arg(svg::point(size / 2.0, size / 2.0 + edge * 0.4), svg::number(heart));
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n"
             "  <defs>\n"
             "    <linearGradient id=\"magenta\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"48\">\n"
             "      <stop offset=\"0\" stop-color=\"%1\"/>\n"
             "      <stop offset=\"1\" stop-color=\"%2\"/>\n"
             "    </linearGradient>\n"
             "    <radialGradient id=\"heart\" gradientUnits=\"userSpaceOnUse\" cx=\"0.35\" cy=\"0.3\" r=\"0.75\">\n"
             "      <stop offset=\"0\" stop-color=\"#ff6068\"/>\n"
             "      <stop offset=\"0.55\" stop-color=\"#de1424\"/>\n"
             "      <stop offset=\"1\" stop-color=\"#960010\"/>\n"
             "    </radialGradient>\n"
             "  </defs>\n"
             "  <rect width=\"48\" height=\"48\" fill=\"%3\"/>\n"
             "  <rect x=\"%4\" y=\"%4\" width=\"%5\" height=\"%5\" fill=\"url(#magenta)\"/>\n"
             "  <g transform=\"%6\">\n"
             "    <path d=\"%7\" fill=\"url(#heart)\" stroke=\"#78000e\" stroke-width=\"%8\"/>\n"
             "    <ellipse cx=\"0.25\" cy=\"0.18\" rx=\"0.08\" ry=\"0.05\" fill=\"#ffffff\" "
             "fill-opacity=\"0.470588\"/>\n"
             "  </g>\n"
             "</svg>\n")
      .arg(svg::colour(iconMagentaTop), svg::colour(iconMagentaFoot), svg::colour(iconEdge),
           svg::number(edge), svg::number(size - 2 * edge), placement, svg::pathData(unitHeart(), true),
           svg::number(1.6 / (256 * 0.74)));
}

// Reduces an image to a palette of at most 256 colours: the most frequent colours (counted
// on a grid of 16 levels a channel, each bin standing for the mean of its pixels), every
// pixel then taking the nearest of them. Flat areas keep their exact colour this way.
QList<QRgb> popularColours(const QImage& image) {
  struct Bin {
    qint64 count = 0, red = 0, green = 0, blue = 0;
  };
  QMap<int, Bin> bins;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      Bin& bin = bins[(qRed(pixel) >> 4) << 8 | (qGreen(pixel) >> 4) << 4 | (qBlue(pixel) >> 4)];
      ++bin.count;
      bin.red += qRed(pixel);
      bin.green += qGreen(pixel);
      bin.blue += qBlue(pixel);
    }
  }
  QList<Bin> ranked = bins.values();
  std::sort(ranked.begin(), ranked.end(), [](const Bin& a, const Bin& b) { return a.count > b.count; });
  QList<QRgb> table;
  for (const Bin& bin : ranked.mid(0, 256)) {
    table.append(qRgb(static_cast<int>(bin.red / bin.count), static_cast<int>(bin.green / bin.count),
                      static_cast<int>(bin.blue / bin.count)));
  }
  return table;
}

int nearestIndex(const QList<QRgb>& table, QRgb pixel) {
  int best = 0;
  int bestDistance = INT_MAX;
  for (int i = 0; i < table.size(); ++i) {
    const int r = qRed(table[i]) - qRed(pixel);
    const int g = qGreen(table[i]) - qGreen(pixel);
    const int b = qBlue(table[i]) - qBlue(pixel);
    const int distance = r * r + g * g + b * b;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

QImage withTwoHundredFiftySixColours(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const QList<QRgb> table = popularColours(image);
  QImage indexed(image.size(), QImage::Format_Indexed8);
  indexed.setColorTable(table);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      indexed.setPixel(x, y, static_cast<uint>(nearestIndex(table, image.pixel(x, y))));
  return indexed;
}

// ---- Pellisk's smiley: 110 x 93, a broadly grinning yellow face on white.

void paintFace(QPainter& painter, const QRectF& face) {
  QRadialGradient yellow(face.center() - QPointF(face.width() * 0.15, face.height() * 0.2),
                         face.width() * 0.65);
  yellow.setColorAt(0.0, QColor(255, 250, 150));
  yellow.setColorAt(0.6, QColor(255, 216, 0));
  yellow.setColorAt(1.0, QColor(236, 150, 0));
  painter.setPen(QPen(QColor(150, 84, 0), 2.0));
  painter.setBrush(yellow);
  painter.drawEllipse(face);
}

void paintEyes(QPainter& painter, const QRectF& face) {
  const qreal w = face.width();
  const qreal h = face.height();
  painter.setPen(Qt::NoPen);
  for (const qreal side : {0.33, 0.67}) {
    const QPointF centre(face.left() + w * side, face.top() + h * 0.34);
    painter.setBrush(QColor(40, 24, 0));
    painter.drawEllipse(centre, w * 0.065, h * 0.11);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre + QPointF(-w * 0.02, -h * 0.045), w * 0.022, h * 0.032);
  }
}

// The grin: a wide open mouth from cheek to cheek, a row of teeth along its top, a tongue.
void paintGrin(QPainter& painter, const QRectF& face) {
  const qreal w = face.width();
  const qreal h = face.height();
  const qreal left = face.left() + w * 0.17;
  const qreal right = face.left() + w * 0.83;
  const qreal top = face.top() + h * 0.53;
  QPainterPath mouth;
  mouth.moveTo(left, top);
  mouth.cubicTo(left + w * 0.2, top + h * 0.07, right - w * 0.2, top + h * 0.07, right, top);
  mouth.cubicTo(right - w * 0.04, top + h * 0.4, left + w * 0.04, top + h * 0.4, left, top);
  mouth.closeSubpath();
  painter.setPen(QPen(QColor(110, 40, 0), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(120, 16, 24));
  painter.drawPath(mouth);

  painter.save();
  painter.setClipPath(mouth);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(240, 96, 110));
  painter.drawEllipse(QPointF(face.center().x(), top + h * 0.33), w * 0.17, h * 0.1);
  painter.setBrush(Qt::white);
  painter.setPen(QPen(QColor(200, 200, 200), 0.8));
  painter.drawRect(QRectF(left, top - h * 0.05, right - left, h * 0.16));
  painter.restore();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(110, 40, 0), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(mouth);
  // Dimples at the corners of the grin.
  painter.drawArc(QRectF(left - w * 0.06, top - h * 0.05, w * 0.08, h * 0.1), 100 * 16, 160 * 16);
  painter.drawArc(QRectF(right - w * 0.02, top - h * 0.05, w * 0.08, h * 0.1), -80 * 16, 160 * 16);
}

// The picture drawn `scale` times as large, in the same coordinates.
QImage pelliskSmiley(int scale) {
  QImage image(110 * scale, 93 * scale, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  const QRectF face(13.5, 3.5, 83, 86);
  paintFace(painter, face);
  paintEyes(painter, face);
  paintGrin(painter, face);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);

  save(dovraneBackground(1), folder, QStringLiteral("dovrane-background.jpg"), "JPEG", 92);
  save(dovraneBackground(2), folder, QStringLiteral("dovrane-background@2x.jpg"), "JPEG", 92);
  save(withTwoHundredFiftySixColours(dovraneIconSixteen()), folder,
       QStringLiteral("dovrane-heart-16.png"), "PNG");
  for (int size : {32, 48, 64, 96, 128, 256}) {
    save(withTwoHundredFiftySixColours(dovraneIconDrawn(size)), folder,
         QStringLiteral("dovrane-heart-%1.png").arg(size), "PNG");
  }
  svg::save(dovraneIconScalable(), folder, QStringLiteral("dovrane-heart.svg"));
  save(pelliskSmiley(1), folder, QStringLiteral("pellisk-smiley.jpg"), "JPEG", 95);
  save(pelliskSmiley(2), folder, QStringLiteral("pellisk-smiley@2x.jpg"), "JPEG", 95);
  return 0;
}
