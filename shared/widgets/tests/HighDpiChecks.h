// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Checks of a window at the device pixel ratio its test runs at (QT_SCALE_FACTOR).
#pragma once

#include <QIcon>
#include <QRect>
#include <QSize>
#include <QString>

#include <initializer_list>
#include <vector>

class QWidget;

namespace highdpi {

// The ratio that the test's environment asks for: QT_SCALE_FACTOR, or 1 without it.
double requestedRatio();

// At `ratio`, `icon` has an image of full resolution for each of 16, 32 and 48 pixels:
// QIcon never scales an image up, so a smaller image would be stretched, and blurred, by
// whoever paints it.
void expectIconSharp(const QIcon& icon, double ratio);

// A label of `window` and the size of its text as its layout gives it, in twips.
struct LaidOutLabel {
  const char* name;
  int width;
  int height;
};

// Each label's text measures its laid-out size: the width within 2 pixels or 2 per cent,
// whichever is more, the height within 1 pixel (a face of other proportions, or a regular
// face made bold, which keeps the regular advances, falls outside).
void expectLabelsSizedAsLaidOut(const QWidget* window, std::initializer_list<LaidOutLabel> labels);

// The first row, in device-independent pixels from the top of `widget` as painted, in which
// the column `x` darkens from the background: where the top line of a frame runs. -1 when
// the column stays background all the way down.
int firstDarkRow(QWidget* widget, int x);

// No line shows in `window` above its control `firstControl` in any of the `columns`: the
// frame around the controls has its top edge above the window.
void expectNoLineAbove(QWidget* window, const char* firstControl, std::initializer_list<int> columns);

// The top line of `frame`'s box runs through its caption (at the column `x`), between the
// caption's top and bottom.
void expectTheCaptionOnTheTopLine(QWidget* frame, int x);

// expectIconSharp of the window's icon at ratios 1 and 2, and at the requested ratio: a window
// that opens at ratio 1 has the images of twice the size ready for a screen of ratio 2, and
// one at a fractional ratio draws its icon at that ratio's sizes.
void expectWindowIconSharpAtBothRatios(const QWidget* window);

// What `widget` shows in `area` (device-independent pixels) is the picture in the file or
// resource `picture` from its top left corner, drawn for the requested ratio: at ratio 1
// the picture pixel for pixel, at ratio 2 its "@2x" image pixel for pixel (the picture of
// ratio 1 stretched fails), at a fractional ratio nearer the "@2x" image than the stretched
// picture.
void expectPictureShownSharp(QWidget* widget, QRect area, const QString& picture);

// A control of a window, by its object name, and its rectangle in device-independent pixels.
// An empty rectangle checks the top left corner only (a label sized to its text).
struct Place {
  const char* objectName;
  QRect rect;
};

// At the requested ratio, `window` has `size` and each control of `places` its place: the
// layout is the same in device-independent pixels at every ratio.
void expectLayout(const QWidget* window, QSize size, const std::vector<Place>& places);

}  // namespace highdpi
