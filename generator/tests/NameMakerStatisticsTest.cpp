// The name maker driven by the run time's own generator, reseeded from the time of day
// before every letter: every name well-formed, and the letters as independent uniform
// draws would give them. A second run with a generator whose reseed resets it to a clock
// value shows that the independence checks catch that fault.
//
// Each check passes a correct generator unless its chi-square statistic falls in the
// upper tail of probability 1e-8; with 25 checks a correct generator fails a run less
// than once in four million.
#include "ChiSquare.h"
#include "NameMaker.h"
#include "RuntimeServices.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kNames = 100000;
constexpr double kTailProbability = 1e-8;

using Counts = std::vector<std::int64_t>;
using Table = std::vector<Counts>;

std::string_view alphabetAt(std::size_t position) {
  return position % 2 == 0 ? brimsey::kConsonants : brimsey::kVowels;
}

std::size_t letterIndex(std::size_t position, char letter) {
  const char small = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return alphabetAt(position).find(small);
}

// Why `name` is not a well-formed name, or nothing.
std::string malformation(const std::string& name) {
  if (name.size() < brimsey::kShortestName || name.size() > brimsey::kLongestName) return "length";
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

std::vector<std::string> makeNames(const brimsey::RandomSource& source,
                                   const std::function<void()>& betweenPresses = [] {}) {
  std::vector<std::string> names;
  names.reserve(kNames);
  for (int i = 0; i < kNames; ++i) {
    names.push_back(brimsey::makeName(source).shown());
    betweenPresses();
  }
  return names;
}

struct Check {
  std::string what;
  chisquare::Result result;
  bool passes() const { return result.upperTailProbability() >= kTailProbability; }
};

Check lengthsEquallyLikely(const std::vector<std::string>& names) {
  Counts counts(brimsey::kLongestName - brimsey::kShortestName + 1, 0);
  for (const std::string& name : names) ++counts[name.size() - brimsey::kShortestName];
  return {"lengths", chisquare::uniformity(counts)};
}

Check lettersEquallyLikelyAt(const std::vector<std::string>& names, std::size_t position) {
  Counts counts(alphabetAt(position).size(), 0);
  for (const std::string& name : names) {
    if (position < name.size()) ++counts[letterIndex(position, name[position])];
  }
  return {"letters at " + std::to_string(position + 1), chisquare::uniformity(counts)};
}

Check lettersIndependent(const std::vector<std::string>& names, std::size_t first, std::size_t second) {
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

Checks checksOf(const std::vector<std::string>& names) {
  Checks checks;
  checks.distributions.push_back(lengthsEquallyLikely(names));
  for (std::size_t position = 0; position < brimsey::kLongestName; ++position) {
    checks.distributions.push_back(lettersEquallyLikelyAt(names, position));
  }
  for (std::size_t position = 0; position + 1 < brimsey::kLongestName; ++position) {
    checks.independence.push_back(lettersIndependent(names, position, position + 1));
  }
  for (std::size_t position = 0; position + 2 < brimsey::kLongestName; ++position) {
    checks.independence.push_back(lettersIndependent(names, position, position + 2));
  }
  return checks;
}

std::string describe(const Check& check) {
  return check.what + ": chi-square " + std::to_string(check.result.statistic) + " on " +
         std::to_string(check.result.degreesOfFreedom) + " degrees of freedom, upper tail " +
         std::to_string(check.result.upperTailProbability());
}

TEST(NameMakerStatistics, TheRunTimeGeneratorGivesWellFormedIndependentUniformNames) {
  const std::vector<std::string> names =
      makeNames({runtime::randomNumber, runtime::reseedFromTimeOfDay});
  for (const std::string& name : names) {
    const std::string fault = malformation(name);
    ASSERT_TRUE(fault.empty()) << '"' << name << "\": " << fault;
  }
  const Checks checks = checksOf(names);
  for (const auto* group : {&checks.distributions, &checks.independence}) {
    for (const Check& check : *group) EXPECT_TRUE(check.passes()) << describe(check);
  }
}

// A generator (SplitMix64) whose reseed puts a coarse clock value in place of its state:
// the clock ticks between presses but not within one, so every letter of a press starts
// from the same state.
class ClockResetGenerator {
public:
  brimsey::RandomSource source() {
    return {[this] { return static_cast<double>(next() >> 11) * 0x1.0p-53; },
            [this] { state_ = clock_; }};
  }
  void tick() { ++clock_; }

private:
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  std::uint64_t clock_ = 1;
  std::uint64_t state_ = 0;
};

TEST(NameMakerStatistics, AReseedThatResetsTheStateToTheClockFailsOnlyTheIndependenceChecks) {
  ClockResetGenerator generator;
  const std::vector<std::string> names = makeNames(generator.source(), [&] { generator.tick(); });
  for (const std::string& name : names) ASSERT_TRUE(malformation(name).empty()) << name;
  const Checks checks = checksOf(names);
  for (const Check& check : checks.distributions) EXPECT_TRUE(check.passes()) << describe(check);
  for (const Check& check : checks.independence) EXPECT_FALSE(check.passes()) << describe(check);
}

TEST(ChiSquareUpperTail, AgreesWithTheClosedFormAndTables) {
  struct Case {
    double statistic;
    int degreesOfFreedom;
    double probability;
  };
  const Case cases[] = {
      {3.841459, 1, 0.05},                 // table
      {36.841361, 2, 1.000000243952e-08},  // exp(-x/2)
      {13.2767, 4, 1.000001797257e-02},
      {29.5883, 10, 9.999994168089e-04},
      {190.0, 94, 1.805465773624e-08},
      {124.3421, 100, 5.000008460136e-02},
      {470.0, 380, 1.101961408904e-03},
      {560.0, 400, 2.054755625738e-07},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(chisquare::upperTail(c.statistic, c.degreesOfFreedom) / c.probability, 1.0, 1e-5)
        << c.statistic << " on " << c.degreesOfFreedom;
  }
}

}  // namespace
