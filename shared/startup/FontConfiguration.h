// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The family's faces at start: a private font configuration that adds the wine fonts and
// keeps the family's faces whatever the system's configuration adds, read on a thread of its
// own beside the creation of the QApplication.
#pragma once

#include "ProgramStart.h"

#include <QString>

namespace programstart {

// Before the QApplication exists: decides how the program finds its faces and starts reading
// the font configuration. Unless FONTCONFIG_FILE is set, a program without a browser pane
// gives fontconfig the private configuration from memory; one with a pane writes it to
// "velmora-fonts.conf" in `temporaryFolder` (replaced in one step when it holds anything
// else) and names it in FONTCONFIG_FILE, for the engine's processes.
void startReadingFontConfiguration(Pane pane, const QString& temporaryFolder);

// Once the QApplication exists: waits for the reading to end. Without a start (tests,
// benchmarks) regular Tahoma is registered with Qt itself.
void finishReadingFontConfiguration();

}  // namespace programstart
