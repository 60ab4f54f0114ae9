// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "CommandButton.h"

#include <QTimer>

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  // Connected first: updates are back on before any handler of the click runs.
  connect(this, &QAbstractButton::released, this, &CommandButton::paintWhenTheLoopComesBack);
}

// The press paints nothing at once: updates come back on with the loop's next pass, or with
// the release if that is handled first.
void CommandButton::mousePressEvent(QMouseEvent* event) {
  setUpdatesEnabled(false);
  QPushButton::mousePressEvent(event);
  QTimer::singleShot(0, this, &CommandButton::paintWhenTheLoopComesBack);
}

// The release paints nothing at once; updates come back on with the released signal, just
// before the click's handlers, and ask for a repaint that the event loop does.
void CommandButton::mouseReleaseEvent(QMouseEvent* event) {
  setUpdatesEnabled(false);
  QPushButton::mouseReleaseEvent(event);
  paintWhenTheLoopComesBack();
}

void CommandButton::paintWhenTheLoopComesBack() {
  if (!updatesEnabled()) setUpdatesEnabled(true);
}
