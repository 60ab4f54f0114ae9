// From a click on "Nickname Builder" in Velmora's window to Sarnique's first frame, against
// starting the same Sarnique executable directly, in one run and interleaved.
//
//   velmora_launcher_bench [RUNS]
//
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
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifndef LAUNCHER_BENCH_VARIANT
#define LAUNCHER_BENCH_VARIANT "uncompressed"
#endif

namespace {

constexpr int kSarnique = 203;
constexpr int kTimeoutMilliseconds = 30000;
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

  // Waits for the next first-frame line; false after the time-out.
  bool waitForFirstFrame() {
    while (true) {
      const qsizetype end = buffer_.indexOf(kFirstFrame);
      if (end >= 0) {
        buffer_.remove(0, end + qsizetype(sizeof kFirstFrame) - 1);
        return true;
      }
      pollfd watched{read_, POLLIN, 0};
      if (::poll(&watched, 1, kTimeoutMilliseconds) <= 0) return false;
      char chunk[256];
      const ssize_t got = ::read(read_, chunk, sizeof chunk);
      if (got <= 0) return false;
      buffer_.append(chunk, qsizetype(got));
    }
  }

private:
  int read_ = -1;
  FILE* report_ = nullptr;
  QByteArray buffer_;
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
  programstart::prepareEnvironment(programstart::Pane::Browser);
  ProbePipe probe;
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

  std::vector<double> directTimes;
  std::vector<double> clickTimes;
  std::vector<double> writeTimes;
  for (int run = -1; run < runs; ++run) {  // run -1 warms the caches up
    const double directTime = timeToFirstFrame(probe, [&] { QProcess::startDetached(direct, {}); });
    endSarniqueFrom(direct);
    const double clickTime = timeToFirstFrame(probe, [&] { builder->click(); });
    endSarniqueFrom(extracted);
    const double writeTime = timeToWriteTool(extracted);
    if (directTime < 0 || clickTime < 0) {
      std::fprintf(probe.report(), "Sarnique showed no first frame within %d ms\n", kTimeoutMilliseconds);
      return 1;
    }
    if (run < 0) continue;
    directTimes.push_back(directTime);
    clickTimes.push_back(clickTime);
    writeTimes.push_back(writeTime);
  }

  const double directMedian = median(directTimes);
  const double clickMedian = median(clickTimes);
  const double added = (clickMedian / directMedian - 1) * 100;
  FILE* out = probe.report();
  std::fprintf(out, "Sarnique's first frame, median of %d runs (tools embedded %s, %lld bytes):\n", runs,
               LAUNCHER_BENCH_VARIANT, static_cast<long long>(QFile(extracted).size()));
  std::fprintf(out, "  %-44s %8.1f ms\n", "started directly", directMedian);
  std::fprintf(out, "  %-44s %8.1f ms  %+6.1f %%\n", "click on \"Nickname Builder\"", clickMedian, added);
  std::fprintf(out, "  %-44s %8.1f ms\n", "of which replacing 203.EXE (alone)", median(writeTimes));
  std::fprintf(out, "  goal: the click adds at most 5 %%: %s\n", added <= 5 ? "met" : "NOT met");
  std::fflush(out);
  return 0;
}
