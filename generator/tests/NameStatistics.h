// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The statistical checks of Brimsey's names: every name well-formed, and the letters as
// independent uniform draws would give them.
//
// Each check passes a correct generator unless its chi-square statistic falls in the
// upper tail of probability 1e-8; with 25 checks a correct generator fails a run less
// than once in four million.
#pragma once

#include "ChiSquare.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace namestatistics {

inline constexpr double kTailProbability = 1e-8;

// What a name is made of, written out here and not taken from the name maker, so that a
// wrong letter table or length fails the checks however uniform its draws: five to nine
// letters, the twenty consonants (no "y") and the six vowels in turn.
inline constexpr std::string_view kConsonants = "bcdfghjklmnpqrstvwxz";
inline constexpr std::string_view kVowels = "aeiouy";
inline constexpr std::size_t kShortestName = 5;
inline constexpr std::size_t kLongestName = 9;

using Counts = std::vector<std::int64_t>;
using Table = std::vector<Counts>;

inline std::string_view alphabetAt(std::size_t position) {
  return position % 2 == 0 ? kConsonants : kVowels;
}

inline std::size_t letterIndex(std::size_t position, char letter) {
  const char small = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return alphabetAt(position).find(small);
}

// Why `name` is not a well-formed name, or nothing.
inline std::string malformation(const std::string& name) {
  if (name.size() < kShortestName || name.size() > kLongestName) return "length";
  if (!std::isupper(static_cast<unsigned char>(name[0]))) return "first letter not a capital";
  for (std::size_t position = 0; position < name.size(); ++position) {
    if (position > 0 && !std::islower(static_cast<unsigned char>(name[position]))) {
      return "capital after the first letter";
    }
    if (letterIndex(position, name[position]) == std::string_view::npos) {
      return "letter " + std::to_string(position + 1) + " from the wrong alphabet";
    }
  }
  return {};
}

struct Check {
  std::string what;
  chisquare::Result result;
  bool passes() const { return result.upperTailProbability() >= kTailProbability; }
};

inline Check lengthsEquallyLikely(const std::vector<std::string>& names) {
  Counts counts(kLongestName - kShortestName + 1, 0);
  for (const std::string& name : names) ++counts[name.size() - kShortestName];
  return {"lengths", chisquare::uniformity(counts)};
}

inline Check lettersEquallyLikelyAt(const std::vector<std::string>& names, std::size_t position) {
  Counts counts(alphabetAt(position).size(), 0);
  for (const std::string& name : names) {
    if (position < name.size()) ++counts[letterIndex(position, name[position])];
  }
  return {"letters at " + std::to_string(position + 1), chisquare::uniformity(counts)};
}

inline Check lettersIndependent(const std::vector<std::string>& names, std::size_t first, std::size_t second) {
  Table table(alphabetAt(first).size(), Counts(alphabetAt(second).size(), 0));
  for (const std::string& name : names) {
    if (second < name.size()) {
      ++table[letterIndex(first, name[first])][letterIndex(second, name[second])];
    }
  }
  return {"letters " + std::to_string(first + 1) + " and " + std::to_string(second + 1),
          chisquare::independence(table)};
}

struct Checks {
  std::vector<Check> distributions;  // lengths, letters at each position
  std::vector<Check> independence;   // neighbours, and letters of one alphabet two apart
};

inline Checks checksOf(const std::vector<std::string>& names) {
  Checks checks;
  checks.distributions.push_back(lengthsEquallyLikely(names));
  for (std::size_t position = 0; position < kLongestName; ++position) {
    checks.distributions.push_back(lettersEquallyLikelyAt(names, position));
  }
  for (std::size_t position = 0; position + 1 < kLongestName; ++position) {
    checks.independence.push_back(lettersIndependent(names, position, position + 1));
  }
  for (std::size_t position = 0; position + 2 < kLongestName; ++position) {
    checks.independence.push_back(lettersIndependent(names, position, position + 2));
  }
  return checks;
}

inline std::string describe(const Check& check) {
  return check.what + ": chi-square " + std::to_string(check.result.statistic) + " on " +
         std::to_string(check.result.degreesOfFreedom) + " degrees of freedom, upper tail " +
         std::to_string(check.result.upperTailProbability());
}

// Every name is well-formed, and every check of the distributions and of independence holds.
inline void expectWellFormedIndependentUniform(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string fault = malformation(name);
    ASSERT_TRUE(fault.empty()) << '"' << name << "\": " << fault;
  }
  const Checks checks = checksOf(names);
  for (const auto* group : {&checks.distributions, &checks.independence}) {
    for (const Check& check : *group) EXPECT_TRUE(check.passes()) << describe(check);
  }
}

}  // namespace namestatistics
