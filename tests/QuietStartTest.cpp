// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// What the six programs say on stderr when they start and end normally: nothing. Each is
// started as a process of its own under a window manager, in the environment a desktop
// session gives (a private runtime folder among it), shows its window (a browser program its
// page too), is closed through the window manager and ends.
#include "TestSupport.h"
#include "modAPI.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

// A browser program shows its page in a few seconds; a machine running the whole suite may
// take longer.
constexpr std::chrono::seconds kStart(60);

struct Program {
  const char* caption;
  const char* path;
  // What the program prints on stdout (with VELMORA_BENCH_PROBE set) once it is all there.
  const char* ready;
};

constexpr char kDocumentComplete[] = "VELMORA_BENCH document-complete";
constexpr char kFirstFrame[] = "VELMORA_BENCH first-frame";

const Program kPrograms[] = {
    {"Velmora", VELMORA_PROGRAM, kDocumentComplete}, {"Dovrane", DOVRANE_PROGRAM, kDocumentComplete},
    {"Pellisk", PELLISK_PROGRAM, kDocumentComplete}, {"Sarnique", SARNIQUE_PROGRAM, kFirstFrame},
    {"Gostrel", GOSTREL_PROGRAM, kFirstFrame},       {"Brimsey", BRIMSEY_PROGRAM, kFirstFrame},
};

// What a program said on stderr in the whole of one normal run.
struct ProgramRun {
  bool ready = false;
  bool ended = false;
  int exitCode = -1;
  QString standardError;
};

class QuietStart : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(runtimeFolder.isValid());
    ASSERT_TRUE(QFile::setPermissions(runtimeFolder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                QFileDevice::ExeOwner));
  }

  // Starts `program` with `changes` made to the session's environment, waits until it is
  // all there, closes its window through the window manager and waits for its end.
  ProgramRun runOnce(const Program& program, const QProcessEnvironment& changes = {}) {
    QProcessEnvironment environment;
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeFolder.path());
    environment.insert(changes);
    testsupport::ProbedProgram started(QString::fromLocal8Bit(program.path), environment);
    ProgramRun run;
    if (!started.started()) return run;
    modAPI::HWND window = 0;
    run.ready = testsupport::waitUntil(
        [&] {
          if (window == 0) window = modAPI::FindWindowA(nullptr, program.caption);
          return window != 0 && started.hasSaid(program.ready);
        },
        kStart);
    if (window != 0) testsupport::closeThroughTheWindowManager(window);
    QProcess& process = started.process();
    run.ended = process.waitForFinished(30000);
    if (!run.ended) process.kill();
    process.waitForFinished();
    run.exitCode = process.exitCode();
    run.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
  }

  testsupport::PrivateTempFolder temp;
  testsupport::RecordingStandIn browser{u"xdg-open"_s};
  QTemporaryDir runtimeFolder;
};

TEST_F(QuietStart, EveryProgramSaysNothingOnStandardErrorFromItsStartToItsEnd) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.caption);
    const ProgramRun run = runOnce(program);
    EXPECT_TRUE(run.ready);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError.toStdString(), "");
  }
}

// The quiet is the engine's settings, not a closed stderr: a user who asks Qt for the
// engine's start-up report gets it, whatever its level (debug from Qt 6.8 on, info before).
TEST_F(QuietStart, TheEnginesReportComesBackWhenTheUserAsksForIt) {
  QProcessEnvironment changes;
  changes.insert(u"QT_LOGGING_RULES"_s, u"qt.webenginecontext=true"_s);
  const ProgramRun run = runOnce(kPrograms[0], changes);
  EXPECT_TRUE(run.ready);
  EXPECT_TRUE(run.standardError.contains(u"qt.webenginecontext"_s)) << run.standardError.toStdString();
}

}  // namespace
