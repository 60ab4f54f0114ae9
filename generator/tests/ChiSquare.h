// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Pearson's chi-square statistics and their upper tail probabilities, for the statistical
// test of the name maker.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace chisquare {

// Q(a, x) = Gamma(a, x) / Gamma(a), the regularized upper incomplete gamma function:
// a power series for x < a + 1, otherwise a continued fraction (modified Lentz).
inline double upperRegularizedGamma(double a, double x) {
  if (x <= 0.0) return 1.0;
  const double logPrefix = a * std::log(x) - x - std::lgamma(a);
  constexpr double kEpsilon = 1e-15;
  constexpr double kTiny = 1e-300;
  if (x < a + 1.0) {
    double term = 1.0 / a, sum = term;
    for (int n = 1; n < 100000 && std::fabs(term) > std::fabs(sum) * kEpsilon; ++n) {
      term *= x / (a + n);
      sum += term;
    }
    return 1.0 - sum * std::exp(logPrefix);
  }
  double b = x + 1.0 - a, c = 1.0 / kTiny, d = 1.0 / b, fraction = d;
  for (int i = 1; i < 100000; ++i) {
    const double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double delta = d * c;
    fraction *= delta;
    if (std::fabs(delta - 1.0) < kEpsilon) break;
  }
  return std::exp(logPrefix) * fraction;
}

// The probability that a chi-square variable with `degreesOfFreedom` exceeds `statistic`.
inline double upperTail(double statistic, int degreesOfFreedom) {
  return upperRegularizedGamma(degreesOfFreedom / 2.0, statistic / 2.0);
}

struct Result {
  double statistic = 0.0;
  int degreesOfFreedom = 0;
  double upperTailProbability() const { return upperTail(statistic, degreesOfFreedom); }
};

// Goodness of fit of `counts` to equally likely categories.
inline Result uniformity(const std::vector<std::int64_t>& counts) {
  double total = 0.0;
  for (const std::int64_t count : counts) total += static_cast<double>(count);
  const double expected = total / static_cast<double>(counts.size());
  Result result;
  for (const std::int64_t count : counts) {
    const double difference = static_cast<double>(count) - expected;
    result.statistic += difference * difference / expected;
  }
  result.degreesOfFreedom = static_cast<int>(counts.size()) - 1;
  return result;
}

// Independence of the row and the column of a contingency table (rows x columns counts),
// with the margins taken from the table itself.
inline Result independence(const std::vector<std::vector<std::int64_t>>& table) {
  const std::size_t rows = table.size(), columns = table.front().size();
  std::vector<double> rowTotals(rows, 0.0), columnTotals(columns, 0.0);
  double total = 0.0;
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < columns; ++c) {
      const auto count = static_cast<double>(table[r][c]);
      rowTotals[r] += count;
      columnTotals[c] += count;
      total += count;
    }
  }
  Result result;
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < columns; ++c) {
      const double expected = rowTotals[r] * columnTotals[c] / total;
      if (expected == 0.0) continue;
      const double difference = static_cast<double>(table[r][c]) - expected;
      result.statistic += difference * difference / expected;
    }
  }
  result.degreesOfFreedom = static_cast<int>((rows - 1) * (columns - 1));
  return result;
}

}  // namespace chisquare
