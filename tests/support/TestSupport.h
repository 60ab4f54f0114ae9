// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Helpers shared by the tests: recording stand-ins for the programs that the family starts
// (the browser's xdg-open, the text editor), put first on PATH, and polling for a condition
// while the Qt event loop runs.
#pragma once

#include "QtPrinting.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>

namespace testsupport {

// One start of a recording stand-in: the arguments it was given (argv[1..]) and the
// WINDOWID it found in its environment (empty when unset).
struct Invocation {
  QStringList arguments;
  QString windowId;
};

// What a started program inherited besides its environment: its open descriptors, and its
// blocked and ignored signals as /proc/<pid>/status shows them (SigBlk and SigIgn, in hex).
struct Inheritance {
  QList<int> descriptors;
  QByteArray blockedSignals;
  QByteArray ignoredSignals;
};

// The inheritance that a started program recorded beside `recordPath`: the descriptors in
// "<recordPath>.descriptors" (numbers apart by blanks or lines), the signals in
// "<recordPath>.signals" (the status file's "SigBlk:" and "SigIgn:" lines).
Inheritance readInheritance(const QString& recordPath);

// Where a stand-in's folder goes on PATH: before the folders already there, or in their
// place, so that no program installed on the machine can be found (a test that needs some
// program to be missing, or another stand-in, puts the stand-ins after this one first).
enum class OnPath { first, alone };

// Puts an executable script named `programName` in a folder of its own on PATH (see OnPath)
// for as long as the object lives. Each start appends one record of its arguments and
// WINDOWID to a log and keeps its environment and its inheritance; calls() reads them back. The previous PATH comes back on destruction.
// The script needs nothing from PATH itself.
class RecordingStandIn {
public:
  explicit RecordingStandIn(const QString& programName, OnPath where = OnPath::first);
  ~RecordingStandIn();
  RecordingStandIn(const RecordingStandIn&) = delete;
  RecordingStandIn& operator=(const RecordingStandIn&) = delete;

  QList<Invocation> calls() const;
  // The environment of the last start, one "NAME=value" entry each.
  QByteArrayList lastEnvironment() const;
  // The descriptors and signals of the last start.
  Inheritance lastInheritance() const;
  // Waits (running the event loop) until at least `count` calls were recorded.
  bool waitForCalls(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  QString folder() const { return folder_.path(); }
  QString logPath() const;

private:
  qsizetype startsFinished() const;

  QTemporaryDir folder_;
  QByteArray previousPath_;
};

// Runs the event loop until `condition` holds or `timeout` runs out; returns the condition.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Points TMPDIR at a fresh folder of mode 0700 for as long as the object lives, so that a
// test's programs see an empty private temporary folder. `nameWithBlanks` puts blanks in
// the folder's path.
class PrivateTempFolder {
public:
  explicit PrivateTempFolder(bool nameWithBlanks = false);
  ~PrivateTempFolder();
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

  // The folder's path, ending in "/".
  const QString& path() const;

private:
  QTemporaryDir base_;
  QString path_;
  QByteArray previousTmpdir_;
  bool hadTmpdir_ = false;
};

// Sets (or with nullopt unsets) an environment variable for the life of the object.
class ScopedVariable {
public:
  ScopedVariable(const char* name, std::optional<QByteArray> value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
  const char* name_;
  bool hadValue_;
  QByteArray previous_;
};

QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);

// Runs a command-line program to its end and gives what it printed on stdout; empty when it
// did not end within 20 seconds.
QString runCommand(const QString& program, const QStringList& arguments);

// Asks the window manager to close `window` as its close box does (_NET_CLOSE_WINDOW); true
// when the request was sent. Unlike Alt+F4, which a window manager may drop when it comes
// just after the window has appeared, the request is acted on at once.
bool closeThroughTheWindowManager(unsigned long window);

// The text of another program's message box `box`, copied as a user copies it: the box given
// the focus, a click into its first line, Ctrl+A and Ctrl+C (the toolkit's message boxes let the mouse select their
// text), then read from the clipboard; empty when nothing arrives there within 20 seconds.
QString copiedMessageBoxText(unsigned long box);

// Copies the built program at `builtProgram` into the temporary folder under `fileName`, as
// Velmora writes a tool there, executable for its owner only; gives the copy's path, or an
// empty text when it could not be copied.
QString copyProgramToTemporaryFolder(const QString& builtProgram, const QString& fileName);

// A program of the family started with the start-up benchmarks' probe on
// (VELMORA_BENCH_PROBE), so that its stdout tells when its window is on the screen
// ("VELMORA_BENCH first-frame") and, with a browser pane, when its page's document is
// complete ("VELMORA_BENCH document-complete"). Killed when the object goes, unless it ended.
class ProbedProgram {
public:
  // Starts `program` with `arguments`, in the session's environment with `changes` made to it.
  explicit ProbedProgram(const QString& program, const QProcessEnvironment& changes = {},
                         const QStringList& arguments = {});
  ~ProbedProgram();
  ProbedProgram(const ProbedProgram&) = delete;
  ProbedProgram& operator=(const ProbedProgram&) = delete;

  // True when the program was started.
  bool started() const { return started_; }

  // True when the program has printed `line` by now.
  bool hasSaid(const char* line);

  // Runs the event loop until the program has printed `line`; false after `timeout`. A
  // browser program's page may take long on a machine that runs the whole suite.
  bool waitFor(const char* line, std::chrono::milliseconds timeout = std::chrono::seconds(60));

  QProcess& process() { return process_; }

private:
  QProcess process_;
  bool started_ = false;
  QByteArray said_;
};

// A user id that no account has, for files of "another user" (only root can give them one).
unsigned unusedUserId();

// The home folder that the password database names for the user the test runs as; empty
// when it names none.
QString accountHome();

}  // namespace testsupport
