// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "Twips.h"

#include <QWidget>

namespace twips {

void place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(rect(left, top, width, height));
}

void placeSizedToText(QWidget* label, int left, int top) {
  label->move(toPixels(left), toPixels(top));
  label->adjustSize();
}

}  // namespace twips
