// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Window geometry is written in twips, as the layouts give it; this is the one place that
// turns twips into pixels (15 twips to a pixel, rounded to the nearest pixel).
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace twips {

inline constexpr int kTwipsPerPixel = 15;

constexpr int toPixels(int twips) {
  return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}

constexpr QRect rect(int left, int top, int width, int height) {
  return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

constexpr QSize size(int width, int height) { return QSize(toPixels(width), toPixels(height)); }

// Places `widget` inside its parent at the given twips.
void place(QWidget* widget, int left, int top, int width, int height);

// Places `label` with its top left corner at the given twips, sized to its text.
void placeSizedToText(QWidget* label, int left, int top);

}  // namespace twips
