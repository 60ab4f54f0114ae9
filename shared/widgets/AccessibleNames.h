// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Names by which assistive technology reads a window's controls.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace widgets {

// The text of a label as a control's name: without the trailing colon and blanks.
QString nameFromLabelText(const QString& labelText);

// Makes `label` the label of `control` (its buddy) and names `control` after the label's
// text, so that a screen reader reads the box by what the window writes beside it.
void nameAfterLabel(QWidget* control, QLabel* label);

// Names `widget`, and the focus proxy that takes the keyboard focus in its place, such as
// the inner widget of a browser pane, also when that proxy comes later.
void nameWithFocusProxy(QWidget* widget, const QString& name);

}  // namespace widgets
