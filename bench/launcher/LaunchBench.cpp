// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// From a real click on "Nickname Builder" in Velmora's window to Sarnique's first frame,
// against starting the same Sarnique executable from a small process, in one run and
// interleaved.
//
//   velmora_launcher_bench [RUNS]
//
// The click goes through the X server as a user's would: the pointer is moved onto the
// button, then the X test extension presses and releases its first button. Measured twice:
// a click with no time between press and release, timed from the press, and a click held
// as a user's finger holds it (the button shown pressed before the release), timed from
// the release, when the button acts. The start it is compared with is a shell's (/bin/sh,
// started once): the time runs from the moment the command line is written to the shell's
// standard input.
// Sarnique reports its first frame through the benchmark probe on the standard output it
// inherits; this program points that output at a pipe and prints its figures on the
// standard output it was given. Every Sarnique started is ended before the next run.
#include "BrowserPane.h"
#include "ProgramStart.h"
#include "RuntimeServices.h"
#include "frmMain.h"
#include "modAPI.h"
#include "modFunctions.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Workaround: Xlib's macros clash with Qt's names: it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

extern char** environ;

#ifndef LAUNCHER_BENCH_VARIANT
#define LAUNCHER_BENCH_VARIANT "uncompressed"
#endif

namespace {

constexpr int kSarnique = 203;
constexpr int kTimeoutMilliseconds = 30000;
constexpr int kRestMilliseconds = 100;  // the pointer on the button before the click
constexpr int kHoldMilliseconds = 80;   // a user's click, from the press to the release
const char kFirstFrame[] = "VELMORA_BENCH first-frame\n";

// The standard output of the programs we start: a pipe that we read.
class ProbePipe {
public:
  ProbePipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) std::abort();
    std::fflush(stdout);
    report_ = ::fdopen(::dup(STDOUT_FILENO), "w");
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[1]);
    read_ = ends[0];
  }
  ProbePipe(const ProbePipe&) = delete;
  ProbePipe& operator=(const ProbePipe&) = delete;
  ~ProbePipe() {
    if (report_) std::fclose(report_);
    if (read_ >= 0) ::close(read_);
  }

  FILE* report() const { return report_; }

  // Waits for the next first-frame line while the event loop runs (a click must be
  // handled meanwhile); false after the time-out.
  bool waitForFirstFrame() {
    if (takeFirstFrame()) return true;
    QEventLoop loop;
    QSocketNotifier readable(read_, QSocketNotifier::Read);
    bool seen = false;
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, [&] {
      char chunk[256];
      const ssize_t got = ::read(read_, chunk, sizeof chunk);
      if (got > 0) buffer_.append(chunk, qsizetype(got));
      seen = takeFirstFrame();
      if (seen || got <= 0) loop.quit();
    });
    QTimer::singleShot(kTimeoutMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return seen;
  }

private:
  bool takeFirstFrame() {
    const qsizetype end = buffer_.indexOf(kFirstFrame);
    if (end < 0) return false;
    buffer_.remove(0, end + qsizetype(sizeof kFirstFrame) - 1);
    return true;
  }

  int read_ = -1;
  FILE* report_ = nullptr;
  QByteArray buffer_;
};

// A shell started once, that starts programs on the command lines written to it: a start
// from a small process, as from a terminal.
class SmallShell {
public:
  SmallShell() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    char shell[] = "/bin/sh";
    char* argv[] = {shell, nullptr};
    if (::posix_spawn(&pid_, shell, &actions, nullptr, argv, environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    input_ = ends[1];
  }
  SmallShell(const SmallShell&) = delete;
  SmallShell& operator=(const SmallShell&) = delete;
  ~SmallShell() {
    ::close(input_);
    ::waitpid(pid_, nullptr, 0);
  }

  void run(const QByteArray& commandLine) {
    const QByteArray line = commandLine + '\n';
    if (::write(input_, line.constData(), std::size_t(line.size())) != line.size()) std::abort();
  }

  // Starts the program at `path` in the background.
  void start(const QString& path) { run("'" + QFile::encodeName(path) + "' </dev/null &"); }

private:
  pid_t pid_ = 0;
  int input_ = -1;
};

// Clicks through the X server with the X test extension, on a connection of its own.
class RealClicks {
public:
  RealClicks() : display_(XOpenDisplay(nullptr)) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (display_ == nullptr || !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
      std::fprintf(stderr, "the display has no X test extension\n");
      std::exit(1);
    }
  }
  RealClicks(const RealClicks&) = delete;
  RealClicks& operator=(const RealClicks&) = delete;
  ~RealClicks() { XCloseDisplay(display_); }

  // Moves the pointer to the centre of `button` and waits until the button knows it is there
  // and has shown it, as a user's pointer rests on a button before the click.
  void pointAt(QPushButton* button) {
    const QPoint centre = button->mapToGlobal(button->rect().center());
    XTestFakeMotionEvent(display_, -1, centre.x(), centre.y(), CurrentTime);
    XSync(display_, False);
    QElapsedTimer waited;
    waited.start();
    while ((!button->underMouse() || waited.elapsed() < kRestMilliseconds) && waited.elapsed() < kTimeoutMilliseconds)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  // Presses and releases the first pointer button where the pointer is.
  void click() {
    press();
    release();
  }

  // Presses the first pointer button on `button` and holds it until the button is down and
  // has been shown pressed for a user's click's length.
  void pressAndHold(QPushButton* button) {
    press();
    QElapsedTimer waited;
    waited.start();
    while ((!button->isDown() || waited.elapsed() < kHoldMilliseconds) && waited.elapsed() < kTimeoutMilliseconds)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  void press() {
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XFlush(display_);
  }

  void release() {
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
  }

private:
  Display* display_;
};

// The processes whose program is the file at `path`.
std::vector<pid_t> processesRunning(const QString& path) {
  std::vector<pid_t> found;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool isPid = false;
    const pid_t pid = entry.toInt(&isPid);
    if (!isPid) continue;
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (program == path || program == path + QStringLiteral(" (deleted)")) found.push_back(pid);
  }
  return found;
}

void endSarniqueFrom(const QString& path) {
  for (const pid_t pid : processesRunning(path)) ::kill(pid, SIGKILL);
  QElapsedTimer waited;
  waited.start();
  while ((!processesRunning(path).empty() || modAPI::FindWindowA(nullptr, "Sarnique") != 0) &&
         waited.elapsed() < kTimeoutMilliseconds)
    QThread::msleep(5);
}

// Makes `window` the active window again, as it is when the user clicks into it (the tool
// that was ended had the focus).
void makeActive(QWidget& window) {
  modAPI::SetForegroundWindow(window.winId());
  QElapsedTimer waited;
  waited.start();
  while (QApplication::activeWindow() != &window && waited.elapsed() < kTimeoutMilliseconds)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Milliseconds from `start` until Sarnique's first frame, or a negative value.
template <typename Start>
double timeToFirstFrame(ProbePipe& probe, Start start) {
  QElapsedTimer timer;
  timer.start();
  start();
  if (!probe.waitForFirstFrame()) return -1;
  return double(timer.nsecsElapsed()) / 1e6;
}

double timeToWriteTool(const QString& path) {
  QElapsedTimer timer;
  timer.start();
  modFunctions::ReplaceFileWithResource(kSarnique, path);
  return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  // Before the environment is prepared: the tools started get the environment as it was then.
  qputenv("VELMORA_BENCH_PROBE", "1");
  ProbePipe probe;
  SmallShell shell;  // with the session's environment, as a terminal has it
  programstart::prepareEnvironment(programstart::Pane::Browser);
  QApplication application(argc, argv);
  programstart::setUpApplication(application, QStringLiteral("Velmora"));

  frmMain window;
  bool pageShown = false;
  QObject::connect(window.browserPane(), &BrowserPane::DocumentComplete, [&] { pageShown = true; });
  window.show();
  while (!pageShown) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  auto* builder = window.findChild<QPushButton*>(QStringLiteral("cmdBuilder"));

  const QString folder = modFunctions::TempFolder();
  const QString extracted = folder + QStringLiteral("203.EXE");
  const QString direct = folder + QStringLiteral("sarnique-started-directly");
  QFile::remove(direct);
  runtime::writeRawBytes(direct, runtime::loadResourceBytes("CUSTOM", kSarnique));
  QFile::setPermissions(direct, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  RealClicks clicks;
  std::vector<double> shellTimes;
  std::vector<double> clickTimes;
  std::vector<double> heldClickTimes;
  std::vector<double> writeTimes;
  for (int run = -1; run < runs; ++run) {  // run -1 warms the caches up
    const double shellTime = timeToFirstFrame(probe, [&] { shell.start(direct); });
    endSarniqueFrom(direct);
    shell.run("wait");
    makeActive(window);
    clicks.pointAt(builder);
    const double clickTime = timeToFirstFrame(probe, [&] { clicks.click(); });
    endSarniqueFrom(extracted);
    makeActive(window);
    clicks.pointAt(builder);
    clicks.pressAndHold(builder);
    const double heldClickTime = timeToFirstFrame(probe, [&] { clicks.release(); });
    endSarniqueFrom(extracted);
    const double writeTime = timeToWriteTool(extracted);
    if (shellTime < 0 || clickTime < 0 || heldClickTime < 0) {
      std::fprintf(probe.report(), "Sarnique showed no first frame within %d ms\n", kTimeoutMilliseconds);
      return 1;
    }
    if (run < 0) continue;
    shellTimes.push_back(shellTime);
    clickTimes.push_back(clickTime);
    heldClickTimes.push_back(heldClickTime);
    writeTimes.push_back(writeTime);
  }

  const double shellMedian = median(shellTimes);
  const double clickMedian = median(clickTimes);
  const double ratio = clickMedian / shellMedian;
  const double heldClickMedian = median(heldClickTimes);
  const double heldRatio = heldClickMedian / shellMedian;
  FILE* out = probe.report();
  std::fprintf(out, "Sarnique's first frame, median of %d runs (tools embedded %s, %lld bytes):\n", runs,
               LAUNCHER_BENCH_VARIANT, static_cast<long long>(QFile(extracted).size()));
  std::fprintf(out, "  %-48s %8.1f ms\n", "started from a shell", shellMedian);
  std::fprintf(out, "  %-48s %8.1f ms  %5.2fx\n", "real click on \"Nickname Builder\" (X test)", clickMedian, ratio);
  std::fprintf(out, "  %-48s %8.1f ms  %5.2fx\n", "held click, from the release (X test)", heldClickMedian, heldRatio);
  std::fprintf(out, "  %-48s %8.1f ms\n", "replacing 203.EXE (alone, part of the click)", median(writeTimes));
  std::fprintf(out, "  goal: the click within 1.05x the start from a shell: %s (click), %s (held click)\n",
               ratio <= 1.05 ? "met" : "NOT met", heldRatio <= 1.05 ? "met" : "NOT met");
  std::fflush(out);
  return 0;
}
