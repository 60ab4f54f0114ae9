// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "NameMaker.h"

#include <algorithm>
#include <cmath>

namespace brimsey {

// Turns draws from the caller's random source into a name: one draw gives the length, then eleven
// more each pick a letter by scaling the draw to its alphabet. All eleven letters are made
// whatever the length, and shortening is left to the user of the Name.
char letterAt(std::string_view alphabet, double r) {
  const auto size = static_cast<double>(alphabet.size());
  // r * size may round up to size itself for r just below 1; that draw belongs to the
  // last letter.
  const auto index = static_cast<std::size_t>(std::floor(r * size));
  return alphabet[std::min(index, alphabet.size() - 1)];
}

int nameLength(double r) {
  int length = static_cast<int>(std::floor(r * 10.0));
  // Folds 0 to 4 onto 5 to 9, so each length owns two tenths of the range: 0.32 gives 3, then 8,
  // as 0.85 does directly.
  if (length < kShortestName) length += 5;
  return length;
}

char drawConsonant(const RandomSource& source) {
  source.reseed();
  return letterAt(kConsonants, source.draw());
}

char drawVowel(const RandomSource& source) {
  source.reseed();
  return letterAt(kVowels, source.draw());
}

std::string templateLetters(const std::function<char()>& consonant,
                            const std::function<char()>& vowel) {
  std::string letters;
  letters.reserve(kTemplateLetters);
  for (int position = 0; position < kTemplateLetters; ++position) {
    // Even positions, 0 to 10, take the six consonants.
    letters += position % 2 == 0 ? consonant() : vowel();
  }
  // Relies on position 0 holding a lower-case letter.
  letters[0] = static_cast<char>(letters[0] - 'a' + 'A');
  return letters;
}

Name makeName(const RandomSource& source) {
  Name name;
  name.length = nameLength(source.draw());
  name.letters = templateLetters([&source] { return drawConsonant(source); },
                                 [&source] { return drawVowel(source); });
  return name;
}

}  // namespace brimsey
