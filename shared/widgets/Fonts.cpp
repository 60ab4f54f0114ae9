// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "Fonts.h"

#include <QString>
#include <QStringList>

#include <cstring>

namespace fonts {

// Builds a font from a Latin-1 family name, swapping the family list for bold Tahoma only;
// tahoma() passes through here too.
QFont named(const char* family, double points, bool bold, bool underline) {
  QFont font(QString::fromLatin1(family));
  // The match is case-sensitive. setFamilies replaces the constructor's family, so Tahoma is
  // listed again, second.
  if (bold && std::strcmp(family, "Tahoma") == 0)
    font.setFamilies({QString::fromLatin1(kBoldTahomaFamily), QString::fromLatin1(family)});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

// 8.25 points make 11 pixels at 96 dpi (8.25 * 96 / 72).
QFont tahoma(bool bold, bool underline) { return named("Tahoma", 8.25, bold, underline); }

}  // namespace fonts
