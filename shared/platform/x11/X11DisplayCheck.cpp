// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The start-up's check that the X display accepts a connection, before the toolkit opens its
// own.
#include "RuntimeServices.h"
#include "X11.h"

namespace runtime {

namespace {

Display*& displayCheck() {
  static Display* display = nullptr;
  return display;
}

}  // namespace

// Workaround: the connection stays open until the toolkit has its own, as an X server with no
// other client starts afresh when its last client leaves (see RuntimeServices.h).
bool displayCanBeOpened() {
  if (displayCheck() == nullptr) displayCheck() = XOpenDisplay(nullptr);
  return displayCheck() != nullptr;
}

void releaseDisplayCheck() {
  if (displayCheck() == nullptr) return;
  XCloseDisplay(displayCheck());
  displayCheck() = nullptr;
}

}  // namespace runtime
