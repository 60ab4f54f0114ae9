// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The account's home stays as it was: each program is started with an empty folder mounted
// over the home (in a mount namespace of its own, so that even a library that finds the home
// in the password database, whatever HOME says, meets that folder), used, and closed; the
// folder is empty all along. What the programs start runs in that namespace too. And where the
// session has no message bus, a program starts none: nothing is written to the home for it,
// and no bus daemon runs on.
#include "TestSupport.h"
#include "X11Probe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A point in a window's client area, in pixels, to click.
struct Click {
  int x;
  int y;
};

struct Program {
  const char* caption;
  QString executable;
  std::vector<Click> clicks;
  const char* pageFile;         // written to the temporary folder while it runs; null: none
  const char* startsTool;       // the caption of a tool the clicks start; null: none
  bool opensEditor = false;     // the clicks hand a text to the editor
};

// Everything the folder holds, below it too.
QStringList everythingIn(const QString& folder) {
  QStringList found;
  QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
  while (entries.hasNext()) found << entries.next();
  return found;
}

QString windowCaptioned(const char* caption) {
  return testsupport::runCommand(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--name"_s,
                                                u"^%1$"_s.arg(QString::fromLatin1(caption))})
      .section(u'\n', 0, 0);
}

void click(const QString& window, Click at) {
  testsupport::runCommand(u"xdotool"_s, {u"mousemove"_s, u"--sync"_s, u"--window"_s, window, QString::number(at.x),
                                         QString::number(at.y), u"click"_s, u"1"_s});
}

class AccountHome : public ::testing::Test {
protected:
  void SetUp() override {
    home_ = testsupport::accountHome();
    if (home_.isEmpty()) GTEST_SKIP() << "the password database names no home for this user";
    ASSERT_TRUE(empty_.isValid());
    if (testsupport::runCommand(u"unshare"_s, {u"-m"_s, u"sh"_s, u"-c"_s, u"mount --bind \"$0\" \"$1\" && echo mounted"_s,
                                               empty_.path(), home_})
            .trimmed() != u"mounted"_s)
      GTEST_SKIP() << "an empty folder cannot be mounted over the home " << home_.toStdString()
                   << " here: that needs a mount namespace and the right to mount (root, or CAP_SYS_ADMIN)";
  }

  // Starts `program` in a mount namespace where the empty folder lies over the home.
  void start(QProcess& process, const QString& executable) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, home_);
    for (const QString& variable : {u"XDG_CACHE_HOME"_s, u"XDG_CONFIG_HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_STATE_HOME"_s})
      environment.remove(variable);
    process.setProcessEnvironment(environment);
    process.start(u"unshare"_s, {u"-m"_s, u"sh"_s, u"-c"_s, u"mount --bind \"$0\" \"$1\" && exec \"$2\""_s, empty_.path(),
                                 home_, executable});
    ASSERT_TRUE(process.waitForStarted());
  }

  QString home_;
  QTemporaryDir empty_;
  testsupport::PrivateTempFolder temp_;
  testsupport::RecordingStandIn editor_{u"notepad.exe"_s};
  testsupport::RecordingStandIn browser_{u"xdg-open"_s};
  testsupport::X11Probe display_;
};

TEST_F(AccountHome, StaysEmptyWhileEachProgramRunsIsUsedAndCloses) {
  const std::vector<Program> programs = {
      // Two categories, then the nickname builder, which Velmora starts as a tool.
      {"Velmora", QStringLiteral(VELMORA_PROGRAM), {{62, 95}, {62, 129}, {62, 317}}, "tmp5625.htm", "Sarnique"},
      {"Dovrane", QStringLiteral(DOVRANE_PROGRAM), {}, "valentinenick.html", nullptr},
      {"Pellisk", QStringLiteral(PELLISK_PROGRAM), {}, "funnynick.html", nullptr},
      {"Sarnique", QStringLiteral(SARNIQUE_PROGRAM), {{625, 32}}, nullptr, nullptr},  // Clear
      {"Brimsey", QStringLiteral(BRIMSEY_PROGRAM), {{93, 80}, {93, 80}}, nullptr, nullptr},  // Generate
      {"Gostrel", QStringLiteral(GOSTREL_PROGRAM), {{229, 160}}, nullptr, nullptr, true},  // View Details
  };
  for (const Program& program : programs) {
    SCOPED_TRACE(program.caption);
    QProcess process;
    start(process, program.executable);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !windowCaptioned(program.caption).isEmpty(); }, 60s))
        << process.readAllStandardError().toStdString();
    const QString window = windowCaptioned(program.caption);
    if (program.pageFile != nullptr) {
      EXPECT_TRUE(testsupport::waitUntil([&] { return QFile::exists(temp_.path() + QString::fromLatin1(program.pageFile)); }));
    }
    for (const Click& at : program.clicks) click(window, at);
    if (program.startsTool != nullptr) {
      EXPECT_TRUE(testsupport::waitUntil([&] { return !windowCaptioned(program.startsTool).isEmpty(); }, 60s));
      display_.askToClose(windowCaptioned(program.startsTool).toULong());
      EXPECT_TRUE(testsupport::waitUntil([&] { return windowCaptioned(program.startsTool).isEmpty(); }, 30s));
    }
    if (program.opensEditor) {
      EXPECT_TRUE(editor_.waitForCalls(1)) << "the details went to no editor";
    }
    EXPECT_EQ(everythingIn(empty_.path()), QStringList{}) << "while the program runs";
    display_.askToClose(window.toULong());
    EXPECT_TRUE(process.waitForFinished(30000)) << "the program did not end when its window was closed";
    EXPECT_EQ(everythingIn(empty_.path()), QStringList{}) << "after the program ended";
  }
}

// The processes that hold `entry` in their environment, as /proc shows those we may read.
QStringList processesCarrying(const QByteArray& entry) {
  QStringList found;
  for (const QString& process : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
    if (process.toInt() <= 0) continue;
    QFile environment(u"/proc/%1/environ"_s.arg(process));
    if (!environment.open(QIODevice::ReadOnly)) continue;
    if (environment.readAll().split('\0').contains(entry))
      found << process + u' ' + QString::fromLocal8Bit(testsupport::readFileBytes(u"/proc/%1/cmdline"_s.arg(process)));
  }
  return found;
}

// A session without a message bus (no address, as under a plain startx, ssh -X or xvfb-run)
// and with the bus library's means to start one of its own installed. Each program is started,
// shown and closed with a home folder of its own and a mark in its environment that everything
// it starts inherits, a bus daemon too.
class NoSessionBus : public ::testing::Test {
protected:
  void start(QProcess& process, const QString& executable) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    environment.insert(u"HOME"_s, home_.path());
    environment.insert(QString::fromLatin1(mark_.left(mark_.indexOf('='))), QString::fromLatin1(mark_.mid(mark_.indexOf('=') + 1)));
    process.setProcessEnvironment(environment);
    process.start(executable, QStringList{});
    ASSERT_TRUE(process.waitForStarted());
  }

  const QByteArray mark_ = "VELMORA_TEST_BUS_MARK=" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
  QTemporaryDir home_;
  testsupport::PrivateTempFolder temp_;
  testsupport::RecordingStandIn browser_{u"xdg-open"_s};
  testsupport::X11Probe display_;
};

TEST_F(NoSessionBus, NoProgramStartsABusOfItsOwnAndWhatItStartsFindsTheSessionsEnvironment) {
  if (QStandardPaths::findExecutable(u"dbus-launch"_s).isEmpty())
    GTEST_SKIP() << "dbus-launch (dbus-x11), which starts a bus for a program that finds none, is not installed";
  ASSERT_TRUE(home_.isValid());
  const struct {
    const char* caption;
    QString executable;
  } programs[] = {
      {"Velmora", QStringLiteral(VELMORA_PROGRAM)},   {"Dovrane", QStringLiteral(DOVRANE_PROGRAM)},
      {"Pellisk", QStringLiteral(PELLISK_PROGRAM)},   {"Sarnique", QStringLiteral(SARNIQUE_PROGRAM)},
      {"Brimsey", QStringLiteral(BRIMSEY_PROGRAM)},   {"Gostrel", QStringLiteral(GOSTREL_PROGRAM)},
  };
  for (const auto& program : programs) {
    SCOPED_TRACE(program.caption);
    QProcess process;
    start(process, program.executable);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !windowCaptioned(program.caption).isEmpty(); }, 60s))
        << process.readAllStandardError().toStdString();
    display_.askToClose(windowCaptioned(program.caption).toULong());
    EXPECT_TRUE(process.waitForFinished(30000)) << "the program did not end when its window was closed";
    EXPECT_EQ(everythingIn(home_.path()), QStringList{});
    EXPECT_EQ(everythingIn(temp_.path()).filter(u"dbus"_s), QStringList{});
    // What the program started as it closed (the browser with the home page, the engine's
    // helpers on their way out) ends by itself within moments; a bus daemon would stay for good.
    testsupport::waitUntil([&] { return processesCarrying(mark_).isEmpty(); }, 15s);
    EXPECT_EQ(processesCarrying(mark_), QStringList{}) << "left running after the program ended";
  }
  // Velmora opens its home page as it closes: the browser has the session's environment, with
  // no bus address in it.
  ASSERT_TRUE(browser_.waitForCalls(1));
  const QByteArrayList environment = browser_.lastEnvironment();
  EXPECT_TRUE(environment.contains(mark_));
  EXPECT_FALSE(std::any_of(environment.begin(), environment.end(),
                           [](const QByteArray& entry) { return entry.startsWith("DBUS_SESSION_BUS_ADDRESS="); }));
}

}  // namespace
