// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Uniform random numbers: xoshiro256** seeded once from the system's entropy source; a
// reseed from the time of day mixes the time into the state instead of replacing it.
#include "RuntimeServices.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <random>

#include <sys/time.h>

namespace runtime {

namespace {

using State = std::array<std::uint64_t, 4>;

// Advances the caller's `x` as well as returning a scrambled copy of it, so repeated calls on one
// variable give a run of different words from a single seed.
std::uint64_t splitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// `k` must lie between 1 and 63: with 0 the right shift would be by 64 bits, which is undefined.
constexpr std::uint64_t rotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

State seededState() {
  std::random_device entropy;
  // Each draw gives 32 bits; the first is widened before the shift so that it fills the upper
  // half.
  std::uint64_t seed = (std::uint64_t{entropy()} << 32) ^ entropy();
  State state{};
  for (auto& word : state) word = splitMix64(seed);
  return state;
}

State& generatorState() {
  static State state = seededState();
  return state;
}

std::uint64_t nextValue(State& s) {
  const std::uint64_t result = rotateLeft(s[1] * 5, 7) * 9;
  // Taken before `s[1]` changes below; the scrambling needs the old value.
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotateLeft(s[3], 45);
  return result;
}

std::uint64_t microsecondsSinceMidnight() {
  timeval now{};
  ::gettimeofday(&now, nullptr);
  std::tm local{};
  const std::time_t seconds = now.tv_sec;
  ::localtime_r(&seconds, &local);
  const int secondsToday = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return static_cast<std::uint64_t>(secondsToday) * 1000000ULL + static_cast<std::uint64_t>(now.tv_usec);
}

std::uint64_t monotonicNanoseconds() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

double randomNumber() {
  // Dropping 11 bits leaves 53, as many as a double holds exactly, so the largest result is 1 -
  // 2^-53 and rounding never yields 1.
  return static_cast<double>(nextValue(generatorState()) >> 11) * 0x1.0p-53;
}

void reseedFromTimeOfDay() {
  static std::uint64_t reseeds = 0;
  State& state = generatorState();
  ++reseeds;
  // The rotation moves the clock's fast-changing low bits to the upper half, away from those of
  // the time of day; the count differs even if both clocks read the same.
  std::uint64_t mix = microsecondsSinceMidnight() ^ rotateLeft(monotonicNanoseconds(), 32) ^ reseeds;
  for (auto& word : state) word ^= splitMix64(mix);
  if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;  // xoshiro's one bad state
  // These results are thrown away, so that the mixed-in bits spread through the state before the
  // next draw.
  for (int round = 0; round < 4; ++round) nextValue(state);
}

}  // namespace runtime
