// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

// Each record: the arguments, each followed by a unit separator (0x1F), then "WINDOWID=",
// its value and a record separator (0x1E).
constexpr char kUnitSeparator = '\x1f';
// The script writes this byte as printf's octal \036 and calls() splits the log at it, so the two
// have to change together.
constexpr char kRecordSeparator = '\x1e';

// Only %1 is a place marker for arg(); the %s of the printf calls reach the shell untouched. Each
// side file is named after the log, such as calls.log.signals. The log and the .finished file grow
// with each start, while the others are replaced and so describe the last one. The descriptor list
// is written under another name and then moved, so that a reader never finds half of it.
QString recorderScript(const QString& logPath) {
  return QStringLiteral(
             "#!/bin/sh\n"
             "log='%1'\n"
             // The call first and in one write, so that starts in quick succession are logged
             // whole and in their order; the shell's own commands only, which start nothing.
             "unit='\x1f' record=''\n"
             "for argument in \"$@\"; do record=\"$record$argument$unit\"; done\n"
             "printf '%sWINDOWID=%s\\036' \"$record\" \"${WINDOWID:-}\" >>\"$log\"\n"
             // Read by the shell itself: while it waits for a program it starts, it blocks signals.
             "while IFS= read -r line; do case $line in Sig[BI][lg][kn]:*) printf '%s\\n' \"$line\";; esac; "
             "done </proc/$$/status >\"$log.signals\"\n"
             // The descriptors that ls inherits are ours, but for the one it reads the list from.
             "/bin/ls -l /proc/self/fd/ | /bin/sed -n '\\#-> /proc/[0-9]*/fd$#d; s/.* \\([0-9][0-9]*\\) -> .*/\\1/p' "
             ">\"$log.descriptors.new\" && /bin/mv \"$log.descriptors.new\" \"$log.descriptors\"\n"
             "/usr/bin/env >\"$log.environment\"\n"
             // Last: this start has written all it writes.
             "printf . >>\"$log.finished\"\n"
             "exit 0\n")
      .arg(logPath);
}

}  // namespace

RecordingStandIn::RecordingStandIn(const QString& programName, OnPath where) {
  if (!folder_.isValid()) throw std::runtime_error("cannot create a folder for a stand-in");
  const QString script = folder_.filePath(programName);
  writeFileBytes(script, recorderScript(logPath()).toUtf8());
  QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  previousPath_ = qgetenv("PATH");
  const QByteArray ownFolder = QFile::encodeName(folder_.path());
  // With a folder /tmp/a and a PATH of /usr/bin, `first` gives "/tmp/a:/usr/bin" and `alone` gives
  // "/tmp/a".
  qputenv("PATH", where == OnPath::alone ? ownFolder : ownFolder + ':' + previousPath_);
}

// The folder goes only once every start recorded has written all it writes: a test may end
// as soon as it has seen the call.
RecordingStandIn::~RecordingStandIn() {
  qputenv("PATH", previousPath_);
  // With two calls logged and one dot in the .finished file, one script is still writing into the
  // folder, so the loop waits. The deadline keeps a script that was killed midway from holding up
  // the test for ever.
  const QDeadlineTimer deadline(std::chrono::seconds(30));
  while (startsFinished() < calls().size() && !deadline.hasExpired()) QThread::msleep(5);
}

// Every start appends a single dot as its last act, so the file's size is the number of finished
// starts; a file not there yet reads as empty and counts as 0.
qsizetype RecordingStandIn::startsFinished() const {
  return readFileBytes(logPath() + QStringLiteral(".finished")).size();
}

QString RecordingStandIn::logPath() const { return folder_.filePath(QStringLiteral("calls.log")); }

QList<Invocation> RecordingStandIn::calls() const {
  QList<Invocation> result;
  QFile log(logPath());
  // The first start creates the log, so a log that cannot be opened means no calls yet.
  if (!log.open(QIODevice::ReadOnly)) return result;
  const QByteArray all = log.readAll();
  for (const QByteArray& record : all.split(kRecordSeparator)) {
    // Each record ends with the separator, so the split leaves an empty piece after the last one.
    if (record.isEmpty()) continue;
    Invocation call;
    const QList<QByteArray> units = record.split(kUnitSeparator);
    // "a", 0x1F, "b", 0x1F, "WINDOWID=7" splits into three units: the first two are the arguments,
    // the last is never one. An empty argument keeps its place as an empty text.
    for (qsizetype i = 0; i + 1 < units.size(); ++i) call.arguments << QString::fromLocal8Bit(units[i]);
    // sizeof counts the closing NUL as well: 10 - 1 = 9 characters are skipped, which leaves just
    // the value.
    call.windowId = QString::fromLocal8Bit(units.last().mid(int(sizeof "WINDOWID=") - 1));
    result << call;
  }
  return result;
}

// The file ends with a newline, so the last entry is empty; a value that contains newlines is
// spread over several entries.
QByteArrayList RecordingStandIn::lastEnvironment() const {
  return readFileBytes(logPath() + QStringLiteral(".environment")).split('\n');
}

Inheritance RecordingStandIn::lastInheritance() const { return readInheritance(logPath()); }

// Counts the records in the log, which a script writes before its signals, descriptors and
// environment; a call seen here may still be writing those.
bool RecordingStandIn::waitForCalls(int count, std::chrono::milliseconds timeout) const {
  return waitUntil([&] { return calls().size() >= count; }, timeout);
}

Inheritance readInheritance(const QString& recordPath) {
  Inheritance inheritance;
  const QByteArray descriptors = readFileBytes(recordPath + QStringLiteral(".descriptors"));
  // simplified() turns the newlines into single blanks, so "0\n1\n2\n" gives 0, 1 and 2. An empty
  // file still yields one empty piece, which is skipped.
  for (const QByteArray& number : descriptors.simplified().split(' '))
    if (!number.isEmpty()) inheritance.descriptors << number.toInt();
  // ls lists names as text, with 10 before 2; sorting by number gives tests a fixed order to
  // compare.
  std::sort(inheritance.descriptors.begin(), inheritance.descriptors.end());
  for (const QByteArray& line : readFileBytes(recordPath + QStringLiteral(".signals")).split('\n')) {
    // The status file puts a tab between the colon and the hex digits, which trimmed() takes off.
    const QByteArray mask = line.mid(line.indexOf(':') + 1).trimmed();
    if (line.startsWith("SigBlk:")) inheritance.blockedSignals = mask;
    if (line.startsWith("SigIgn:")) inheritance.ignoredSignals = mask;
  }
  return inheritance;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  QDeadlineTimer deadline(timeout);
  while (!condition()) {
    // The condition may have come true since the loop last looked, so it is asked once more. It
    // therefore has to bear being called repeatedly, even with a timeout of zero.
    if (deadline.hasExpired()) return condition();
    // This returns as soon as no events are pending; the sleep after it keeps the loop from using
    // a whole processor.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

PrivateTempFolder::PrivateTempFolder(bool nameWithBlanks) {
  if (!base_.isValid()) throw std::runtime_error("cannot create a temporary folder");
  QString folder = base_.path();
  if (nameWithBlanks) {
    folder += QStringLiteral("/temp folder with blanks");
    if (!QDir().mkdir(folder)) throw std::runtime_error("cannot create a folder with blanks");
  }
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile::setPermissions(base_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  path_ = folder + QLatin1Char('/');
  // qgetenv gives an empty value both for an unset variable and for an empty one; the flag lets
  // the destructor tell them apart.
  hadTmpdir_ = qEnvironmentVariableIsSet("TMPDIR");
  previousTmpdir_ = qgetenv("TMPDIR");
  qputenv("TMPDIR", folder.toLocal8Bit());
}

PrivateTempFolder::~PrivateTempFolder() {
  if (hadTmpdir_) qputenv("TMPDIR", previousTmpdir_);
  else qunsetenv("TMPDIR");
}

const QString& PrivateTempFolder::path() const { return path_; }

// Both old values are read in the initialisers, before the body changes the variable. Only the
// pointer `name` is kept, so its text has to outlive the object, as a literal does.
ScopedVariable::ScopedVariable(const char* name, std::optional<QByteArray> value)
    : name_(name), hadValue_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
  if (value) qputenv(name, *value);
  else qunsetenv(name);
}

ScopedVariable::~ScopedVariable() {
  if (hadValue_) qputenv(name_, previous_);
  else qunsetenv(name_);
}

// A missing file and an empty one give the same result, which startsFinished() and
// readInheritance() build on.
QByteArray readFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

QString runCommand(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // Also false when the program could not be started. The exit code is not looked at, and a
  // program still running is killed as `process` goes out of scope.
  if (!process.waitForFinished(20000)) return {};
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// execute() gives a negative number when wmctrl cannot be started or crashes, so that counts as
// not sent too.
bool closeThroughTheWindowManager(unsigned long window) {
  return QProcess::execute(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(window)}) == 0;
}

QString copiedMessageBoxText(unsigned long box) {
  const QString window = QString::number(box);
  QString text;
  // The box may be mapped a moment before it takes the click: try again until it answers.
  waitUntil(
      [&] {
        runCommand(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        // Without --sync, which would wait for ever when the pointer is there already.
        runCommand(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                              QStringLiteral("200"), QStringLiteral("16"), QStringLiteral("click"),
                                              QStringLiteral("1")});
        runCommand(QStringLiteral("xdotool"),
                   {QStringLiteral("key"), QStringLiteral("--window"), window, QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
        // The first text found ends the loop, whoever put it there, so the clipboard has to be
        // empty beforehand for the result to be the box's.
        text = runCommand(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        return !text.isEmpty();
      },
      std::chrono::seconds(20));
  return text;
}

QString copyProgramToTemporaryFolder(const QString& builtProgram, const QString& fileName) {
  const QString target = QDir(QDir::tempPath()).filePath(fileName);
  // QFile::copy does not overwrite, so a copy left from before has to go first.
  QFile::remove(target);
  if (!QFile::copy(builtProgram, target)) return {};
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return target;
}

namespace {

// The password database's entry of user `id`, when there is one.
std::optional<passwd> accountOf(unsigned id, std::vector<char>& strings) {
  strings.resize(16384);
  passwd entry{};
  passwd* found = nullptr;
  // An unknown id is no error to getpwuid_r: it returns 0 and leaves `found` null. The pointers in
  // `entry` lead into `strings`, which the caller has to keep for as long as it uses the entry.
  if (::getpwuid_r(id, &entry, strings.data(), strings.size(), &found) != 0 || found == nullptr) return std::nullopt;
  return entry;
}

}  // namespace

ProbedProgram::ProbedProgram(const QString& program, const QProcessEnvironment& changes, const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("VELMORA_BENCH_PROBE"), QStringLiteral("1"));
  // Inserted last, so that `changes` wins over the session's variables and over the probe's own.
  environment.insert(changes);
  process_.setProcessEnvironment(environment);
  process_.start(program, arguments);
  started_ = process_.waitForStarted();
}

ProbedProgram::~ProbedProgram() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  process_.waitForFinished();
}

bool ProbedProgram::hasSaid(const char* line) {
  // Output arrives in pieces, so all of it is kept: a line split over two reads is still found,
  // and one found once stays found. Reading stdout through process() would take text away from
  // here.
  said_ += process_.readAllStandardOutput();
  return said_.contains(line);
}

bool ProbedProgram::waitFor(const char* line, std::chrono::milliseconds timeout) {
  return waitUntil([&] { return hasSaid(line); }, timeout);
}

unsigned unusedUserId() {
  std::vector<char> strings;
  unsigned id = 61000;
  while (accountOf(id, strings)) ++id;
  return id;
}

// Looked up by the effective user id, so a changed HOME makes no difference. pw_dir points into
// `strings` and is turned into a QString before that goes.
QString accountHome() {
  std::vector<char> strings;
  const std::optional<passwd> account = accountOf(::geteuid(), strings);
  return account ? QFile::decodeName(account->pw_dir) : QString();
}

}  // namespace testsupport
