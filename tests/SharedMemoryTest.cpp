// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The browser programs where /dev/shm takes no file (a chroot or container without it, with it
// read-only, or with one the user may not write to): the engine keeps its shared memory in
// the private temporary folder, so the page shows and nothing is said on stderr. Where no
// folder takes its shared memory, the engine is not started: the window says why and lives
// on. Each program runs in a mount namespace of its own (unshare -m, as root) where /dev/shm
// is made so; without root or mount namespaces the tests are skipped, saying why.
#include "TestSupport.h"
#include "X11Probe.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>

using namespace Qt::StringLiterals;

namespace {

struct Program {
  const char* caption;
  const char* path;
};

const Program kBrowserPrograms[] = {
    {"Velmora", VELMORA_PROGRAM},
    {"Dovrane", DOVRANE_PROGRAM},
    {"Pellisk", PELLISK_PROGRAM},
};

// Shell commands, run as root in the program's mount namespace, that make /dev/shm so.
struct SharedMemoryFolder {
  const char* name;
  const char* made;
};

const SharedMemoryFolder kUnusableFolders[] = {
    {"ReadOnly", "mount -t tmpfs -o ro,size=1m tmpfs /dev/shm"},
    // A /dev of its own, holding all but shm.
    {"Missing",
     "d=$(mktemp -d) && mount -t tmpfs -o mode=755 tmpfs \"$d\" && for e in /dev/*; do n=${e##*/}; "
     "[ \"$n\" = shm ] && continue; if [ -L \"$e\" ]; then cp -P \"$e\" \"$d/\"; elif [ -d \"$e\" ]; then "
     "mkdir \"$d/$n\" && mount --rbind \"$e\" \"$d/$n\"; else touch \"$d/$n\" && mount --bind \"$e\" \"$d/$n\"; fi; "
     "done && mount --move \"$d\" /dev"},
    // Another user's, and root without the power to write there anyway.
    {"NotTheUsers",
     "mount -t tmpfs -o mode=755,uid=65534,size=1m tmpfs /dev/shm && set -- setpriv --bounding-set "
     "-dac_override,-dac_read_search,-fowner \"$@\""},
};

// Why a program cannot be run in a mount namespace of its own here; empty when it can.
QString whyNoMountNamespace() {
  if (::geteuid() != 0) return u"not run as root"_s;
  QProcess unshare;
  unshare.start(u"unshare"_s, {u"-m"_s, u"--propagation"_s, u"private"_s, u"true"_s});
  if (!unshare.waitForFinished(20000) || unshare.exitStatus() != QProcess::NormalExit || unshare.exitCode() != 0)
    return u"unshare -m failed: "_s + QString::fromLocal8Bit(unshare.readAllStandardError()).trimmed();
  return {};
}

// `program` started with the probe in a mount namespace of its own, after `made` there.
class ProgramInANamespace : public testsupport::ProbedProgram {
public:
  ProgramInANamespace(const char* program, const char* made)
      : ProbedProgram(u"unshare"_s, {},
                      {u"-m"_s, u"--propagation"_s, u"private"_s, u"sh"_s, u"-ec"_s,
                       QString::fromLatin1(made) + u"\nexec \"$@\""_s, u"sh"_s, QString::fromLocal8Bit(program)}) {}
};

class SharedMemoryTest : public ::testing::Test {
protected:
  void SetUp() override {
    const QString why = whyNoMountNamespace();
    if (!why.isEmpty()) GTEST_SKIP() << "needs a mount namespace of its own for each program: " << why.toStdString();
  }
};

TEST_F(SharedMemoryTest, WhereDevShmTakesNoFileThePageShowsAndNothingIsSaid) {
  for (const SharedMemoryFolder& folder : kUnusableFolders) {
    for (const Program& program : kBrowserPrograms) {
      SCOPED_TRACE(std::string(program.caption) + ", /dev/shm " + folder.name);
      ProgramInANamespace started(program.path, folder.made);
      ASSERT_TRUE(started.started());
      // A program that the engine ends says no more: no waiting for it.
      testsupport::waitUntil(
          [&] {
            return started.hasSaid("VELMORA_BENCH document-complete") ||
                   started.process().state() == QProcess::NotRunning;
          },
          std::chrono::seconds(60));
      EXPECT_TRUE(started.hasSaid("VELMORA_BENCH document-complete"))
          << QString::fromLocal8Bit(started.process().readAllStandardError()).toStdString();
      EXPECT_EQ(started.process().state(), QProcess::Running);
      started.process().kill();
      started.process().waitForFinished();
      EXPECT_EQ(QString::fromLocal8Bit(started.process().readAllStandardError()), QString());
    }
  }
}

// Neither /dev/shm nor the temporary folder takes a file: the page cannot be written either,
// and the window says so first; then it says why the engine is not started, and lives on.
TEST_F(SharedMemoryTest, WhereNoFolderTakesTheEnginesSharedMemoryTheWindowSaysSoAndLivesOn) {
  ProgramInANamespace started(
      DOVRANE_PROGRAM,
      "mount -t tmpfs -o ro,size=1m tmpfs /dev/shm && mount -t tmpfs -o ro,mode=700,size=1m tmpfs \"$TMPDIR\"");
  ASSERT_TRUE(started.started());
  const testsupport::X11Probe display;
  const QString temporaryFolder = QDir::tempPath();
  const QString told[] = {
      u"The file %1/valentinenick.html cannot be written: Read-only file system."_s.arg(temporaryFolder),
      u"The pages cannot be shown: the browser engine could not be started.\n\nIt has no room for its shared "
      "memory: neither /dev/shm nor the temporary folder %1 takes a new file.\n\nReinstalling the program may help."_s
          .arg(temporaryFolder),
  };
  for (const QString& message : told) {
    unsigned long box = 0;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (box = display.mappedDialogTitled("Dovrane")) != 0; },
                                       std::chrono::seconds(60)))
        << QString::fromLocal8Bit(started.process().readAllStandardError()).toStdString();
    EXPECT_EQ(testsupport::copiedMessageBoxText(box), message);
    display.askToClose(box);
    ASSERT_TRUE(testsupport::waitUntil([&] { return display.mappedDialogTitled("Dovrane") != box; }));
  }
  EXPECT_TRUE(started.waitFor("VELMORA_BENCH first-frame"));
  EXPECT_TRUE(testsupport::waitUntil([&] { return display.mappedTopLevelsTitled("Dovrane") == 1; }));
  EXPECT_EQ(started.process().state(), QProcess::Running);
}

}  // namespace
