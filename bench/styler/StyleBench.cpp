// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The six styles of nicknames of 10, 1,000, 10,000 and 1,048,576 characters: the single-pass Hacker
// style against the literal 53 passes that define it, side by side in one run, and the Hacker
// style alone against its 53 passes and against a plain copy of the bytes it writes (the
// floor of any transform that writes its output once).
#include "EliteTypeReference.h"
#include "StyleTransforms.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// A nickname of `length` code units made of letters, "ae" runs, digits, blanks and an
// accented letter, the same for every run.
std::u16string nicknameOfLength(std::size_t length) {
  static const std::u16string_view pieces[] = {u"a", u"e", u"ae", u"Ae", u"n", u"i", u"c",
                                               u"k", u"O", u"z", u"Y", u"V", u"D", u"K",
                                               u"X", u"m", u"7", u" ", u"\u00E9", u"s"};
  std::mt19937 random(static_cast<unsigned>(length));
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::u16string nickname;
  while (nickname.size() < length) nickname += pieces[pick(random)];
  nickname.resize(length);
  return nickname;
}

// The six styles as sarnique::sixStyles computes them, with `elite` as the Hacker style.
template <typename Elite>
std::size_t sixStylesWith(const std::u16string& nickname, Elite elite) {
  const std::u16string alternate = sarnique::AltCaps(nickname);
  const std::u16string hacker = elite(nickname);
  const std::u16string spaced = sarnique::Spacedtype(nickname);
  const std::u16string alternateHacker = elite(alternate);
  const std::u16string alternateSpaced = sarnique::Spacedtype(alternate);
  const std::u16string spacedHacker = sarnique::Spacedtype(hacker);
  return alternate.size() + hacker.size() + spaced.size() + alternateHacker.size() +
         alternateSpaced.size() + spacedHacker.size();
}

void setCharactersPerSecond(benchmark::State& state, std::size_t length) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(length));
}

void SixStyles_SinglePass(benchmark::State& state) {
  const std::u16string nickname = nicknameOfLength(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(sixStylesWith(nickname, sarnique::EliteType));
  }
  setCharactersPerSecond(state, nickname.size());
}

void SixStyles_53Passes(benchmark::State& state) {
  const std::u16string nickname = nicknameOfLength(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        sixStylesWith(nickname, sarnique::reference::EliteTypeBy53Passes));
  }
  setCharactersPerSecond(state, nickname.size());
}

void EliteType_SinglePass(benchmark::State& state) {
  const std::u16string nickname = nicknameOfLength(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(sarnique::EliteType(nickname));
  setCharactersPerSecond(state, nickname.size());
}

void EliteType_53Passes(benchmark::State& state) {
  const std::u16string nickname = nicknameOfLength(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(sarnique::reference::EliteTypeBy53Passes(nickname));
  }
  setCharactersPerSecond(state, nickname.size());
}

// The floor: the Hacker style's output for the same nickname copied into a buffer of its size.
void EliteType_CopyOfOutput(benchmark::State& state) {
  const std::u16string output = sarnique::EliteType(nicknameOfLength(static_cast<std::size_t>(state.range(0))));
  std::u16string copy(output.size(), u'\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), output.data(), output.size() * sizeof(char16_t));
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  setCharactersPerSecond(state, static_cast<std::size_t>(state.range(0)));
}

}  // namespace

BENCHMARK(SixStyles_SinglePass)->Arg(10)->Arg(1000)->Arg(10000)->Arg(1048576)->Unit(benchmark::kMicrosecond);
BENCHMARK(SixStyles_53Passes)->Arg(10)->Arg(1000)->Arg(10000)->Arg(1048576)->Unit(benchmark::kMicrosecond);
BENCHMARK(EliteType_SinglePass)->Arg(10)->Arg(1000)->Arg(10000)->Arg(1048576)->Unit(benchmark::kMicrosecond);
BENCHMARK(EliteType_53Passes)->Arg(10)->Arg(1000)->Arg(10000)->Arg(1048576)->Unit(benchmark::kMicrosecond);

BENCHMARK(EliteType_CopyOfOutput)->Arg(10)->Arg(1000)->Arg(10000)->Arg(1048576)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
