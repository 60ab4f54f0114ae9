// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Where there is no X display to list the windows in (a Wayland session), the family's
// own main windows still answer to their captions: each listens on a socket in the private
// temporary folder named after its caption. Only the layer includes this header.
#pragma once

#include <cstdint>

class QWidget;

namespace windowchannel {

// From now on and while `window` lives, a request for its caption (its title when this is
// called) finds it, and a request to come to the front raises and activates it: with the
// asker's activation token, as the compositor lets a window that the user asked for come to
// the front; without one, as far as the session lets a program do that for itself. Nothing happens when the socket cannot be
// made (then the window is simply not found).
void answerToCaption(QWidget* window);

// A handle for the family's window that answers to `caption`, or 0 when none does. The
// handles lie above every X11 window id.
std::uintptr_t find(const char* caption);

// Asks the window behind `handle` to come to the front, with the compositor's activation
// token for the user's latest click or key press where there is one; false when `handle` is
// none that find() gave, or the window answers no more.
bool bringToFront(std::uintptr_t handle);

}  // namespace windowchannel
