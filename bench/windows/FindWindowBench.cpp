// FindWindowA on a display with a dozen other programs' windows: a caption that is open
// (the lowest of them, found last in a walk from the top) and one that is not (as Velmora's
// first click on a tool button asks). The first call of the process, which opens the
// connection and learns the atoms, is timed on its own and printed first. Run it without a
// window manager and under one (the target find_window_bench_run does both).
#include "modAPI.h"

#include <benchmark/benchmark.h>

#include <ctime>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int kOtherWindows = 12;
constexpr char kTopmostCaption[] = "Other window 11";

// Titled, mapped top-level windows of another client, for as long as the object lives.
class OtherWindows {
public:
  OtherWindows() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) return;
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    for (int index = 0; index < kOtherWindows; ++index) {
      const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 10 * index, 10 * index, 200,
                                                100, 0, 0, WhitePixel(display_, DefaultScreen(display_)));
      const std::string title = "Other window " + std::to_string(index);
      XChangeProperty(display_, window, netName, utf8, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
      XStoreName(display_, window, title.c_str());
      XMapWindow(display_, window);
    }
    XSync(display_, False);
  }
  ~OtherWindows() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  OtherWindows(const OtherWindows&) = delete;
  OtherWindows& operator=(const OtherWindows&) = delete;

  bool ready() const { return display_ != nullptr; }

private:
  Display* display_;
};

// Until every window is mapped (and, under a window manager, managed and titled).
bool waitUntilFound(const char* caption) {
  for (int attempt = 0; attempt < 500; ++attempt) {
    if (modAPI::FindWindowA(nullptr, caption) != 0) return true;
    struct timespec pause {0, 10'000'000};
    nanosleep(&pause, nullptr);
  }
  return false;
}

void FindAnOpenCaption(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(modAPI::FindWindowA(nullptr, "Other window 0"));
}
BENCHMARK(FindAnOpenCaption)->Unit(benchmark::kMicrosecond);

void FindACaptionThatIsNotOpen(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(modAPI::FindWindowA(nullptr, "Sarnique"));
}
BENCHMARK(FindACaptionThatIsNotOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const modAPI::HWND none = modAPI::FindWindowA(nullptr, "Sarnique");
  const std::chrono::duration<double, std::micro> firstCall = std::chrono::steady_clock::now() - started;
  const OtherWindows others;
  if (!others.ready() || none != 0) return 1;
  if (!waitUntilFound("Other window 0") || !waitUntilFound(kTopmostCaption)) {
    std::fprintf(stderr, "the other windows did not appear\n");
    return 1;
  }
  std::printf("first call of the process (an empty display): %.0f us\n", firstCall.count());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
