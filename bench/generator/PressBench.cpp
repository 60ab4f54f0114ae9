// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// One press of "Generate": the name maker with the run time's generator, eleven reseeds
// from the time of day included; the reseed and the draw on their own; and the whole click
// on the shown window (the name maker, the maximum length and the text box).
// Goal: one press well under a millisecond.
#include "NameMaker.h"
#include "ProgramStart.h"
#include "RuntimeServices.h"
#include "frmMain.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

frmMain* theWindow = nullptr;

void OnePress(benchmark::State& state) {
  const brimsey::RandomSource source{runtime::randomNumber, runtime::reseedFromTimeOfDay};
  for (auto _ : state) benchmark::DoNotOptimize(brimsey::makeName(source));
}

void OnePressWithoutReseeds(benchmark::State& state) {
  const brimsey::RandomSource source{runtime::randomNumber, [] {}};
  for (auto _ : state) benchmark::DoNotOptimize(brimsey::makeName(source));
}

void ReseedFromTimeOfDay(benchmark::State& state) {
  for (auto _ : state) runtime::reseedFromTimeOfDay();
}

void RandomNumber(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(runtime::randomNumber());
}

void GenerateClickOnTheWindow(benchmark::State& state) {
  auto* generate = theWindow->findChild<QPushButton*>(QStringLiteral("cmdGener"));
  for (auto _ : state) generate->click();
}

}  // namespace

BENCHMARK(OnePress)->Unit(benchmark::kMicrosecond);
BENCHMARK(OnePressWithoutReseeds)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReseedFromTimeOfDay)->Unit(benchmark::kNanosecond);
BENCHMARK(RandomNumber)->Unit(benchmark::kNanosecond);
BENCHMARK(GenerateClickOnTheWindow)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  programstart::prepareEnvironment(programstart::Pane::None);
  QApplication application(argc, argv);
  programstart::setUpApplication(application, QStringLiteral("Brimsey"));
  frmMain window;
  window.show();
  QApplication::processEvents();
  theWindow = &window;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  theWindow = nullptr;
  return 0;
}
