// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The name maker with scripted draws: which letter and which length each draw gives, the
// order of the eleven calls, and the reseed before every letter but not before the length.
#include "NameMaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kJustBelowOne = 0x1.fffffffffffffp-1;  // the largest double below 1

TEST(NameMaker, EachDrawPicksTheLetterAtFloorOfRTimesTheAlphabetSize) {
  struct Case {
    std::string_view alphabet;
    double r;
    char letter;
  };
  const Case cases[] = {
      {brimsey::kConsonants, 0.0, 'b'},
      {brimsey::kConsonants, 0.0499999, 'b'},
      {brimsey::kConsonants, 0.05, 'c'},
      {brimsey::kConsonants, 0.5, 'n'},
      {brimsey::kConsonants, 0.95, 'z'},
      {brimsey::kConsonants, kJustBelowOne, 'z'},
      {brimsey::kVowels, 0.0, 'a'},
      {brimsey::kVowels, 1.0 / 6.0, 'e'},
      {brimsey::kVowels, 0.5, 'o'},
      {brimsey::kVowels, 5.0 / 6.0, 'y'},
      {brimsey::kVowels, kJustBelowOne, 'y'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(brimsey::letterAt(c.alphabet, c.r), c.letter) << c.alphabet << " at r = " << c.r;
  }
}

TEST(NameMaker, TheLengthDrawGivesFiveToNineInTwoBandsOfEqualWidth) {
  struct Case {
    double r;
    int length;
  };
  const Case cases[] = {{0.0, 5},  {0.0999, 5}, {0.1, 6},  {0.4999, 9},        {0.5, 5},
                        {0.6, 6},  {0.7, 7},    {0.8, 8},  {0.9, 9}, {kJustBelowOne, 9}};
  for (const Case& c : cases) EXPECT_EQ(brimsey::nameLength(c.r), c.length) << "r = " << c.r;
}

// Hands out the given draws in turn and writes down every draw and reseed.
class ScriptedSource {
public:
  explicit ScriptedSource(std::vector<double> draws) : draws_(std::move(draws)) {}
  brimsey::RandomSource source() {
    return {[this] {
              events_ += 'd';
              return draws_.at(next_++);
            },
            [this] { events_ += 'r'; }};
  }
  const std::string& events() const { return events_; }

private:
  std::vector<double> draws_;
  std::size_t next_ = 0;
  std::string events_;
};

// The draw that picks `letter` out of `alphabet`: the middle of its band.
double drawFor(std::string_view alphabet, char letter) {
  return (static_cast<double>(alphabet.find(letter)) + 0.5) / static_cast<double>(alphabet.size());
}

TEST(NameMaker, APressDrawsTheLengthThenReseedsBeforeEachOfTheElevenLetters) {
  const std::string letters = "tuvapomirez";  // consonant, vowel, ... as the template asks
  std::vector<double> draws = {0.27};         // L = 2 + 5 = 7
  for (std::size_t i = 0; i < letters.size(); ++i) {
    draws.push_back(drawFor(i % 2 == 0 ? brimsey::kConsonants : brimsey::kVowels, letters[i]));
  }
  ScriptedSource script(draws);
  const brimsey::Name name = brimsey::makeName(script.source());
  EXPECT_EQ(script.events(), "d" "rd" "rd" "rd" "rd" "rd" "rd" "rd" "rd" "rd" "rd" "rd");
  EXPECT_EQ(name.length, 7);
  EXPECT_EQ(name.letters, "Tuvapomirez");
  EXPECT_EQ(name.shown(), "Tuvapom");
}

TEST(NameMaker, TemplateLettersAlternatesTheTwoCallsAndCapitalisesOnlyTheFirst) {
  std::string calls;
  const std::string letters = brimsey::templateLetters([&] { calls += 'C'; return 'k'; },
                                                       [&] { calls += 'V'; return 'y'; });
  EXPECT_EQ(calls, "CVCVCVCVCVC");
  EXPECT_EQ(letters, "Kykykykykyk");
}

}  // namespace
