// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// One colour of a widget's palette.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace widgets {

// Gives `widget` `colour` for `role`, the rest of its palette as it was.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

}  // namespace widgets
