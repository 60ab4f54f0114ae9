// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Sarnique's style transforms: pure functions from a nickname to its styled variants.
//
// Texts are UTF-16. A character is a Unicode code point: a surrogate pair counts as one
// character and is never split; a lone surrogate is one character of its own and passes
// through unchanged.
#pragma once

#include <string>
#include <string_view>

namespace sarnique {

// Alternating case: at odd positions (1, 3, ...) an ASCII capital becomes small, at even
// positions an ASCII small letter becomes a capital. Every character uses up a position.
std::u16string AltCaps(std::u16string_view text);

// The "Hacker" style: "ae" becomes "æ", then each remaining letter is replaced once by its
// look-alike from the substitution table (case-sensitive).
std::u16string EliteType(std::u16string_view text);

// One space after every character.
std::u16string Spacedtype(std::u16string_view text);

// The six styles that the window shows, each computed from the nickname itself.
struct SixStyles {
  std::u16string alternate;         // AltCaps
  std::u16string hacker;            // EliteType
  std::u16string spaced;            // Spacedtype
  std::u16string alternateHacker;   // EliteType(AltCaps)
  std::u16string alternateSpaced;   // Spacedtype(AltCaps)
  std::u16string spacedHacker;      // Spacedtype(EliteType)
};

SixStyles sixStyles(std::u16string_view nickname);

// The number of UTF-16 code units of the character that starts at `index`: 2 for a
// surrogate pair, 1 otherwise.
std::size_t characterLength(std::u16string_view text, std::size_t index);

}  // namespace sarnique
