// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// FindWindowA on a display with a dozen other programs' windows, and with a thousand: a
// caption that is open (the lowest of them, found last in a walk from the top) and one that
// is not (as Velmora's first click on a tool button asks). The first call of the process,
// which opens the connection and learns the atoms, is timed on its own and printed first. Run
// it without a window manager and under one (the target find_window_bench_run does both).
#include "modAPI.h"

#include <benchmark/benchmark.h>

#include <ctime>

#include <chrono>
#include <cstdio>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Titled, mapped top-level windows of another client, for as long as the process runs; their
// number only grows.
class OtherWindows {
public:
  OtherWindows() : display_(XOpenDisplay(nullptr)) {}
  ~OtherWindows() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  OtherWindows(const OtherWindows&) = delete;
  OtherWindows& operator=(const OtherWindows&) = delete;

  bool ready() const { return display_ != nullptr; }

  // Opens windows "Other window <count>" and on until there are `wanted`, and waits until
  // FindWindowA sees the topmost of them. False when it does not.
  bool growTo(int wanted) {
    if (display_ == nullptr) return false;
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    for (; count_ < wanted; ++count_) {
      const int offset = 10 * (count_ % 50);
      const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), offset, offset, 200, 100, 0, 0,
                                                WhitePixel(display_, DefaultScreen(display_)));
      const std::string title = "Other window " + std::to_string(count_);
      XChangeProperty(display_, window, netName, utf8, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
      XStoreName(display_, window, title.c_str());
      XMapWindow(display_, window);
    }
    XSync(display_, False);
    return waitUntilFound(("Other window " + std::to_string(count_ - 1)).c_str());
  }

private:
  // Until the window is mapped (and, under a window manager, managed and titled).
  static bool waitUntilFound(const char* caption) {
    for (int attempt = 0; attempt < 3000; ++attempt) {
      if (modAPI::FindWindowA(nullptr, caption) != 0) return true;
      struct timespec pause {0, 10'000'000};
      nanosleep(&pause, nullptr);
    }
    return false;
  }

  Display* display_;
  int count_ = 0;
};

OtherWindows& others() {
  static OtherWindows windows;
  return windows;
}

// Runs `find` with the display holding state.range(0) other windows.
template <typename Find>
void withOtherWindows(benchmark::State& state, Find find) {
  if (!others().growTo(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the other windows did not appear");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(find());
}

void FindAnOpenCaption(benchmark::State& state) {
  withOtherWindows(state, [] { return modAPI::FindWindowA(nullptr, "Other window 0"); });
}

void FindACaptionThatIsNotOpen(benchmark::State& state) {
  withOtherWindows(state, [] { return modAPI::FindWindowA(nullptr, "Sarnique"); });
}
// In this order: the number of windows only grows.
BENCHMARK(FindAnOpenCaption)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindACaptionThatIsNotOpen)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindAnOpenCaption)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindACaptionThatIsNotOpen)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const modAPI::HWND none = modAPI::FindWindowA(nullptr, "Sarnique");
  const std::chrono::duration<double, std::micro> firstCall = std::chrono::steady_clock::now() - started;
  if (!others().ready() || none != 0) return 1;
  std::printf("first call of the process (an empty display): %.0f us\n", firstCall.count());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
