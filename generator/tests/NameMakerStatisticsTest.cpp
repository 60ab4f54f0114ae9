// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The name maker driven by the run time's own generator, reseeded from the time of day
// before every letter: every name well-formed, and the letters as independent uniform
// draws would give them. A second run with a generator whose reseed resets it to a clock
// value shows that the independence checks catch that fault.
#include "NameMaker.h"
#include "NameStatistics.h"
#include "RuntimeServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace namestatistics;

constexpr int kNames = 100000;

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

TEST(NameMakerStatistics, TheRunTimeGeneratorGivesWellFormedIndependentUniformNames) {
  expectWellFormedIndependentUniform(makeNames({runtime::randomNumber, runtime::reseedFromTimeOfDay}));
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
