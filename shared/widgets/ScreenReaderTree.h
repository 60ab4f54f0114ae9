// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// What a screen reader finds of a program: the windows on the screen, and in them only the
// controls that the window shows.
#pragma once

namespace widgets {

// Call once, right after the QApplication is created. The application then offers a screen
// reader only its windows that are shown (not those that a module draws into without
// showing them, such as the one in which the browser engine composes its pages), and a
// Frame offers none of the controls in it that the window hid (with the frame that holds
// them). Costs nothing while no assistive technology reads the program.
void showScreenReadersOnlyWhatIsShown();

}  // namespace widgets
