// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// AltCaps and Spacedtype in their defining form, character by character over the text
// split into its characters (a surrogate pair is one character, any other code unit one
// character of its own). Written apart from sarnique's own code and kept plain on purpose:
// the tests and the fuzz target hold sarnique::AltCaps and sarnique::Spacedtype against it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sarnique::reference {

// The characters of `text`, in order, each as its one or two code units.
inline std::vector<std::u16string> charactersOf(std::u16string_view text) {
  std::vector<std::u16string> characters;
  std::size_t i = 0;
  while (i < text.size()) {
    const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
    const bool pairFollows = high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    const std::size_t units = pairFollows ? 2 : 1;
    characters.emplace_back(text.substr(i, units));
    i += units;
  }
  return characters;
}

// Position p counts characters from 1. A capital "A" to "Z" at an odd position becomes its
// small letter (code + 32), a small "a" to "z" at an even position its capital (code - 32);
// every other character, and a letter already in its case, stays as it is.
inline std::u16string AltCapsByPositions(std::u16string_view text) {
  std::u16string result;
  int position = 0;
  for (std::u16string character : charactersOf(text)) {
    ++position;
    char16_t& c = character[0];
    const bool odd = position % 2 == 1;
    if (odd && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (!odd && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    result += character;
  }
  return result;
}

// Each character followed by one space.
inline std::u16string SpacedtypeByCharacters(std::u16string_view text) {
  std::u16string result;
  for (const std::u16string& character : charactersOf(text)) result += character + u' ';
  return result;
}

}  // namespace sarnique::reference
