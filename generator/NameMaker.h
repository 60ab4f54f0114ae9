// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The name maker: pronounceable names of five to nine letters, consonants and vowels in
// turn, a capital consonant first. Pure code: the random source comes in from the caller,
// so that the window can pass the run time's generator and a test a scripted one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace brimsey {

inline constexpr std::string_view kConsonants = "bcdfghjklmnpqrstvwxz";  // no "y"
inline constexpr std::string_view kVowels = "aeiouy";

// The template's eleven letters: consonant, vowel, ..., consonant.
inline constexpr int kTemplateLetters = 11;
inline constexpr int kShortestName = 5;

// A uniform generator: `draw` gives r with 0 <= r < 1, `reseed` reseeds it from the time
// of day.
struct RandomSource {
  std::function<double()> draw;
  std::function<void()> reseed;
};

// The letter at position floor(r * size) + 1 of `alphabet` (counting from 1).
char letterAt(std::string_view alphabet, double r);

// The name length for a draw r: floor(r * 10), plus 5 when that is below 5.
int nameLength(double r);

// One consonant or one vowel: reseeds, then draws.
char drawConsonant(const RandomSource& source);
char drawVowel(const RandomSource& source);

// Joins the letters of the eleven calls consonant, vowel, ..., consonant, in that order,
// and turns the first one into its capital.
std::string templateLetters(const std::function<char()>& consonant,
                            const std::function<char()>& vowel);

struct Name {
  int length = 0;       // L, from 5 to 9
  std::string letters;  // all eleven letters of the template
  std::string shown() const { return letters.substr(0, static_cast<std::size_t>(length)); }
};

// One press of "Generate": the length from a draw without reseeding, then the eleven
// letters, each from a reseed and a draw.
Name makeName(const RandomSource& source);

}  // namespace brimsey
