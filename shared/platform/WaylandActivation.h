// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Bringing a window to the front on a Wayland compositor (xdg-activation): the compositor
// gives a token for the user's click or key press in one of the program's windows, and a
// window that shows that token, of this program or of a program it started, may come to the
// front with the focus, as far as the compositor's rules allow. Only the layer includes
// this header; built without Wayland's libraries, it gives no token and activates nothing.
#pragma once

#include <QByteArray>

class QWidget;

namespace waylandactivation {

// True when the program runs on Qt's Wayland platform (the QApplication exists).
bool runsOnWayland();

// From now on, notes each click and key press of the user in the program's windows, for
// tokenForTheLatestInput(). Call once a window is made; again does nothing, and so does it
// off Wayland.
void watchInput();

// A token from the compositor for the user's latest click or key press in one of the
// program's windows (the input's serial, its seat and the window it went to, where that
// window is still shown), asked for now and awaited for a moment; before any input, a token
// without them, which a compositor weighs as a program's own request. Empty when the program
// does not run on Wayland, or the compositor offers no activation or does not answer. For
// the GUI thread only, as is everything here.
QByteArray tokenForTheLatestInput();

// Asks the compositor to bring `window` to the front with the focus for the action that
// `token` came from. False when nothing could be asked (not on Wayland, no activation on
// this compositor, no native window, an empty token); whether the compositor does it is
// its own decision.
bool activate(QWidget* window, const QByteArray& token);

// Once `window` is first on the screen (its first picture handed to the compositor), asks
// the compositor to activate it with `token`, the token this program was started with; where
// that cannot be asked, the window asks to be activated as a program asks for itself.
void activateOnceOnTheScreen(QWidget* window, const QByteArray& token);

}  // namespace waylandactivation
