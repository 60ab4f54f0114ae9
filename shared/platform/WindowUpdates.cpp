// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// LockWindowUpdate: holds the repainting of one of this program's windows.
#include "modAPI.h"

#include <QPointer>
#include <QWidget>

namespace modAPI {

namespace {

QPointer<QWidget>& heldWindow() {
  static QPointer<QWidget> held;
  return held;
}

bool release() {
  QPointer<QWidget>& held = heldWindow();
  if (held.isNull()) return false;
  held->setUpdatesEnabled(true);
  held.clear();
  return true;
}

}  // namespace

bool LockWindowUpdate(HWND window) {
  if (window == 0) return release();
  QPointer<QWidget>& held = heldWindow();
  if (!held.isNull()) return false;  // one window at a time
  QWidget* widget = QWidget::find(static_cast<WId>(window));
  if (widget == nullptr) return false;
  widget->setUpdatesEnabled(false);
  held = widget;
  return true;
}

}  // namespace modAPI
