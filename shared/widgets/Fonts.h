// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The faces the family's windows name. Tahoma is the wine fonts' regular face. Workaround:
// its bold is DejaVu Sans Condensed Bold, as the wine fonts' bold file has the bold advances
// but the regular outlines, and Qt draws a regular face made bold at its own size, so that at
// a device pixel ratio of 2 it fades to regular weight. DejaVu Sans Condensed Bold sets the
// family's bold labels within three pixels of their laid-out widths (most within one), at
// their laid-out height of 13 pixels.
#pragma once

#include <QFont>

namespace fonts {

// The family of the face that bold Tahoma is set in, in widgets and in the browser pane.
inline constexpr char kBoldTahomaFamily[] = "DejaVu Sans Condensed";

// `family` at `points`, bold and underlined as asked. Bold Tahoma is set in the bold face
// above, and in Tahoma made bold where that face is not installed; a family that is not
// installed falls back to a sans-serif face.
QFont named(const char* family, double points, bool bold = false, bool underline = false);

// Tahoma 8.25 pt, the font that nearly every control of the family names.
QFont tahoma(bool bold = false, bool underline = false);

}  // namespace fonts
