// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Draws the family icon and the hand cursor into the folder given as the first argument.
// The 16 px icon and the cursor are pixel maps written out below, one character a pixel;
// the larger icon sizes are drawn with QPainter on a 48-unit grid so that every edge lands
// on whole pixels; the scalable icon is the same drawing written as SVG. Built and run by
// make-images.sh; the build only embeds the results.
#include "svg-writing.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

using Palette = QMap<char, QColor>;

// Turns rows of characters into an image; '.' is transparent, every other character is
// looked up in the palette. Rows may be shorter than the width: the rest is transparent.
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

void save(const QImage& image, const QString& folder, const QString& name) {
  const QString path = QDir(folder).filePath(name);
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

// ---- The family icon: a blue speech bubble holding a name tag -----------------------------

const QColor bubbleOutline(24, 52, 104);
const QColor bubbleLight(120, 182, 246);
const QColor bubbleDark(38, 104, 200);
const QColor tagRed(214, 48, 52);
const QColor tagRedDark(150, 24, 30);
const QColor tagWhite(255, 255, 255);
const QColor tagShade(196, 214, 236);
const QColor ink(40, 40, 56);
const QColor tagShadow(16, 40, 90, 90);
const QColor gloss(255, 255, 255, 70);

QImage familyIconSixteen() {
  const Palette palette{{'o', bubbleOutline}, {'l', bubbleLight},  {'b', bubbleDark},
                        {'r', tagRed},        {'R', tagRedDark},   {'w', tagWhite},
                        {'s', tagShade},      {'k', ink}};
  return imageFromRows({
                           "..oooooooooooo..",
                           ".ollllllllllllo.",
                           "olllllllllllllbo",
                           "ollrrrrrrrrrrlbo",
                           "olrrwrwrwrwrrrbo",
                           "olrrrrrrrrrrrRbo",
                           "olswwwwwwwwwwsbo",
                           "olswkkwkkkkwwsbo",
                           "olswwwwwwwwwwsbo",
                           "olbssssssssssbbo",
                           ".obbbbbbbbbbbbo.",
                           "..oobboooooooo..",
                           "...obbo.........",
                           "...obo..........",
                           "..oo............",
                           "................",
                       },
                       16, palette);
}

// The bubble's outline on the 48-unit grid: a rounded body with a tail at the lower left.
QPainterPath bubblePath() {
  QPainterPath body;
  body.addRoundedRect(QRectF(1, 2, 46, 34), 9, 9);
  QPainterPath tail;
  tail.moveTo(9, 30);
  tail.lineTo(21, 30);
  tail.cubicTo(17, 37, 11, 42, 3, 45);
  tail.cubicTo(8, 40, 10, 36, 9, 30);
  tail.closeSubpath();
  return body.united(tail);
}

void paintBubble(QPainter& painter) {
  QLinearGradient fill(0, 2, 0, 45);
  fill.setColorAt(0.0, bubbleLight);
  fill.setColorAt(1.0, bubbleDark);
  painter.setPen(QPen(bubbleOutline, 2.0));
  painter.setBrush(fill);
  painter.drawPath(bubblePath());
  // A soft gloss along the top edge.
  painter.setPen(Qt::NoPen);
  painter.setBrush(gloss);
  painter.drawRoundedRect(QRectF(5, 5, 38, 8), 4, 4);
}

const QRectF nameTagRect(7, 9, 34, 21);

// The red band across the top of the name tag.
QPainterPath nameTagBand() {
  QPainterPath roundedTop;
  roundedTop.addRoundedRect(QRectF(7, 9, 34, 8), 3, 3);
  QPainterPath squareFoot;
  squareFoot.addRect(QRectF(7, 13, 34, 4));
  return roundedTop.united(squareFoot);
}

// The handwritten name: a looping stroke.
QPainterPath handwrittenName() {
  QPainterPath name;
  name.moveTo(11, 25);
  name.cubicTo(13, 19, 15, 19, 15, 24);
  name.cubicTo(16, 27, 19, 21, 21, 22);
  name.cubicTo(23, 23, 22, 27, 25, 24);
  name.cubicTo(27, 21, 29, 20, 29, 25);
  name.cubicTo(30, 27, 33, 22, 37, 23);
  return name;
}

void paintNameTag(QPainter& painter) {
  const QRectF tag = nameTagRect;
  painter.setPen(Qt::NoPen);
  painter.setBrush(tagShadow);
  painter.drawRoundedRect(tag.translated(1.5, 1.5), 3, 3);
  painter.setBrush(tagWhite);
  painter.setPen(QPen(tagRedDark, 1.0));
  painter.drawRoundedRect(tag, 3, 3);
  // The red band, with a row of small white marks for its printed words.
  painter.setPen(Qt::NoPen);
  painter.setBrush(tagRed);
  painter.drawPath(nameTagBand());
  painter.setBrush(tagWhite);
  for (int x = 12; x <= 34; x += 4) painter.drawRect(QRectF(x, 12, 2, 2));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(handwrittenName());
}

QImage familyIconDrawn(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 48.0, size / 48.0);
  paintBubble(painter);
  paintNameTag(painter);
  return image;
}

QString svgRoundedRect(const QRectF& rect, qreal radius, const QString& paint) {
  return QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>\n")
      .arg(svg::number(rect.x()), svg::number(rect.y()), svg::number(rect.width()), svg::number(rect.height()),
           svg::number(radius), paint);
}

QString svgFill(const QColor& colour) {
  return QStringLiteral("fill=\"%1\" fill-opacity=\"%2\"").arg(svg::colour(colour), svg::opacity(colour));
}

// The drawing of familyIconDrawn() on its 48-unit grid, as SVG.
QString familyIconScalable() {
  QString marks;
  for (int x = 12; x <= 34; x += 4) marks += svgRoundedRect(QRectF(x, 12, 2, 2), 0, svgFill(tagWhite));
  const QString document =
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n"
          "  <defs>\n"
          "    <linearGradient id=\"bubble\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"2\" x2=\"0\" y2=\"45\">\n"
          "      <stop offset=\"0\" stop-color=\"%1\"/>\n"
          "      <stop offset=\"1\" stop-color=\"%2\"/>\n"
          "    </linearGradient>\n"
          "  </defs>\n"
          "  <path d=\"%3\" fill=\"url(#bubble)\" stroke=\"%4\" stroke-width=\"2\"/>\n") +
      QStringLiteral("%1%2%3  <path d=\"%4\" %5/>\n%6"
                     "  <path d=\"%7\" fill=\"none\" stroke=\"%8\" stroke-width=\"2\" "
                     "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n"
                     "</svg>\n")
          .arg(svgRoundedRect(QRectF(5, 5, 38, 8), 4, svgFill(gloss)),
               svgRoundedRect(nameTagRect.translated(1.5, 1.5), 3, svgFill(tagShadow)),
               svgRoundedRect(nameTagRect, 3,
                              svgFill(tagWhite) + QStringLiteral(" stroke=\"%1\" stroke-width=\"1\"")
                                                      .arg(svg::colour(tagRedDark))),
               svg::pathData(nameTagBand(), true), svgFill(tagRed), marks,
               svg::pathData(handwrittenName(), false), svg::colour(ink));
  return document.arg(svg::colour(bubbleLight), svg::colour(bubbleDark), svg::pathData(bubblePath(), true),
                      svg::colour(bubbleOutline));
}

// ---- The hand cursor: a white pointing hand, black outline, hot spot at 13,4 ---------------

QImage handCursorPixels() {
  const Palette palette{{'K', Qt::black}, {'W', Qt::white}, {'g', QColor(192, 192, 192)}};
  return imageFromRows({
                           "",
                           "",
                           "",
                           "",
                           "............KKK",
                           "...........KWWWK",
                           "...........KWWWK",
                           "...........KWWWK",
                           "...........KWWWK",
                           "...........KWWWK",
                           "...........KWWWK",
                           "...........KWWWKKKK",
                           "...........KWWWKWWWKKKK",
                           "...........KWWWKWWWKWWWKKK",
                           "...........KWWWKWWWKWWWKWWK",
                           "...........KWWWKWWWKWWWKWWK",
                           ".......KKKKKWWWKWWWKWWWKWWK",
                           "......KWWWWKWWWWWWWWWWWWWWK",
                           "......KWWWWWKWWWWWWWWWWWWWK",
                           "......KWWWWWWWWWWWWWWWWWWWK",
                           ".......KWWWWWWWWWWWWWWWWWWK",
                           "........KWWWWWWWWWWWWWWWWWK",
                           ".........KWWWWWWWWWWWWWWWWK",
                           "..........KWWWWWWWWWWWWWWWK",
                           "...........KWWWWWWWWWWWWWK",
                           "............KWWWWWWWWWWWWK",
                           "............KWWWWWWWWWWWWK",
                           "............KKKKKKKKKKKKKK",
                           "",
                           "",
                           "",
                           "",
                       },
                       32, palette);
}

// Sixteen colours in a palette; index 0 is the transparent one.
QImage toSixteenColours(const QImage& image) {
  QList<QRgb> table{qRgba(0, 0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255)};
  for (int grey = 1; table.size() < 16; ++grey) table.append(qRgb(grey * 16, grey * 16, grey * 16));
  return image.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
}

QImage withHotSpot(QImage image, int x, int y) {
  image.setText(QStringLiteral("HotspotX"), QString::number(x));
  image.setText(QStringLiteral("HotspotY"), QString::number(y));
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

  save(familyIconSixteen(), folder, QStringLiteral("family-16.png"));
  for (int size : {32, 48, 64, 96, 128, 256})
    save(familyIconDrawn(size), folder, QStringLiteral("family-%1.png").arg(size));
  svg::save(familyIconScalable(), folder, QStringLiteral("family.svg"));

  const QImage hand = handCursorPixels();
  save(withHotSpot(toSixteenColours(hand), 13, 4), folder, QStringLiteral("hand-101.png"));
  // The high-DPI cursor doubles every pixel, so the hot spot doubles with it.
  const QImage doubled = hand.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  save(withHotSpot(toSixteenColours(doubled), 26, 8), folder, QStringLiteral("hand-101@2x.png"));
  return 0;
}
