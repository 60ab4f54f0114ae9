// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Enter (Return, and Enter on the keypad) presses the focused push button, as Space does,
// in every window of the program. Buttons that answer Enter themselves (a dialog's buttons,
// a window's default button) keep doing so, once per press.
#pragma once

class QApplication;

// Call once, after the QApplication is created.
void letEnterPressTheFocusedButton(QApplication& application);
