// Starting programs: a program file of the temporary folder, or a command line of the
// form "<program> <rest>". Neither waits for the program. Every started program receives
// the environment of the user's session, not the settings the programs made for themselves.
#include "DetachedProcess.h"
#include "RuntimeServices.h"

#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

extern char** environ;

namespace runtime {

namespace detail {

namespace {

// Variables that hand one start of this program a token from the desktop: used up by this
// program, so never passed on.
constexpr const char* kStartTokens[] = {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"};

Environment environmentOfNow() {
  Environment environment;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) environment.emplace_back(*entry);
  return environment;
}

std::optional<Environment>& keptEnvironment() {
  static std::optional<Environment> kept;
  return kept;
}

bool isVariable(const QByteArray& entry, const QByteArray& name) {
  return entry.size() > name.size() && entry.startsWith(name) && entry[name.size()] == '=';
}

// Pointers to the NUL-terminated strings of `strings`, ending in a null pointer.
std::vector<char*> pointersTo(std::vector<QByteArray>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (QByteArray& string : strings) pointers.push_back(string.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A script runs by its interpreter reading the descriptor's /dev/fd path, which must then
// stay open across the exec; a compiled program needs no such descriptor.
bool isScript(int fd) {
  char start[2] = {};
  return ::pread(fd, start, sizeof start, 0) == 2 && start[0] == '#' && start[1] == '!';
}

// What the started program is: the file open as `fd`, or else the path `path`.
struct Executable {
  int fd = -1;
  const char* path = nullptr;
};

// In the grandchild, between fork and exec: only calls that are safe after fork.
[[noreturn]] void execute(const Executable& executable, char** argv, char** envp, int report) {
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::signal(SIGPIPE, SIG_DFL);
  if (executable.fd >= 0) {
    if (isScript(executable.fd)) ::fcntl(executable.fd, F_SETFD, 0);
    ::fexecve(executable.fd, argv, envp);
  } else {
    ::execve(executable.path, argv, envp);
  }
  const int failure = -errno;
  (void)!::write(report, &failure, sizeof failure);
  ::_exit(127);
}

// In the child: a session of its own, and a grandchild that runs the program and outlives
// us. Reports the grandchild's process id, or the reason the fork failed as a negative number.
[[noreturn]] void detach(const Executable& executable, char** argv, char** envp, int report) {
  ::setsid();
  const pid_t grandchild = ::fork();
  if (grandchild == 0) execute(executable, argv, envp, report);
  const int message = grandchild > 0 ? grandchild : -errno;
  (void)!::write(report, &message, sizeof message);
  ::_exit(0);
}

// What the report pipe brings until every writer has gone: the grandchild's process id, and
// a reason (a negative number) from the child or the grandchild when it could not be started.
struct Report {
  qint64 processId = 0;
  int error = 0;
};

Report readReport(int fd) {
  Report report;
  int number = 0;
  for (;;) {
    const ssize_t got = ::read(fd, &number, sizeof number);
    if (got < 0 && errno == EINTR) continue;
    if (got != static_cast<ssize_t>(sizeof number)) break;
    if (number > 0) report.processId = number;
    else report.error = -number;
  }
  if (report.processId == 0 && report.error == 0) report.error = ECHILD;
  return report;
}

PlatformError cannotStart(const QString& path, int error) {
  return PlatformError(QStringLiteral("The program %1 cannot be started: %2.")
                           .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

qint64 startProcess(const Executable& executable, const QString& name, const QStringList& arguments,
             Environment environment) {
  std::vector<QByteArray> argumentStrings{QFile::encodeName(name)};
  for (const QString& argument : arguments) argumentStrings.push_back(argument.toLocal8Bit());
  std::vector<char*> argv = pointersTo(argumentStrings);
  std::vector<char*> envp = pointersTo(environment);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) throw cannotStart(name, errno);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    detach(executable, argv.data(), envp.data(), report[1]);
  }
  const int forkError = errno;
  ::close(report[1]);
  if (child < 0) {
    ::close(report[0]);
    throw cannotStart(name, forkError);
  }
  const Report result = readReport(report[0]);
  ::close(report[0]);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (result.error != 0) throw cannotStart(name, result.error);
  return result.processId;
}

}  // namespace

Environment sessionEnvironment() {
  const std::optional<Environment>& kept = keptEnvironment();
  return kept ? *kept : environmentOfNow();
}

Environment withVariable(Environment environment, const QByteArray& name, const QByteArray& value) {
  environment = withoutVariable(std::move(environment), name);
  environment.push_back(name + '=' + value);
  return environment;
}

Environment withoutVariable(Environment environment, const QByteArray& name) {
  std::erase_if(environment, [&name](const QByteArray& entry) { return isVariable(entry, name); });
  return environment;
}

QString findProgram(const QString& programName) {
  if (programName.isEmpty()) return {};
  return QStandardPaths::findExecutable(programName);
}

qint64 startDetached(const QString& executable, const QStringList& arguments, const Environment& environment) {
  const QByteArray path = QFile::encodeName(executable);
  return startProcess(Executable{-1, path.constData()}, executable, arguments, environment);
}

qint64 startDetachedFromDescriptor(int fd, const QString& path, const Environment& environment) {
  return startProcess(Executable{fd, nullptr}, path, {}, environment);
}

}  // namespace detail

namespace {

const QString kTextEditorName = QStringLiteral("notepad.exe");
const QString kDesktopOpener = QStringLiteral("xdg-open");

PlatformError cannotStart(const QString& path, const QString& reason) {
  return PlatformError(QStringLiteral("The program %1 cannot be started: %2.").arg(path, reason));
}

// Opens the program file at `path` once, without following a symbolic link or waiting on a
// named pipe, checks that it is a regular file of ours and makes it executable for its owner.
// The descriptor is what is started, so the file checked is the file that runs.
int openOwnProgramFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    throw cannotStart(path, error == ELOOP ? QStringLiteral("it is a symbolic link")
                                           : QString::fromLocal8Bit(std::strerror(error)));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
    ::close(fd);
    throw cannotStart(path, QStringLiteral("it is not a regular file of this user's own"));
  }
  const mode_t mode = (status.st_mode & 07777) | S_IXUSR;
  if (mode != (status.st_mode & 07777) && ::fchmod(fd, mode) != 0) {
    const int error = errno;
    ::close(fd);
    throw cannotStart(path, QString::fromLocal8Bit(std::strerror(error)));
  }
  return fd;
}

// The executable that stands for `programName`: the program of that name on PATH; for the
// system text editor, the desktop's default editor through xdg-open when there is none.
QString executableFor(const QString& programName) {
  QString executable = detail::findProgram(programName);
  if (executable.isEmpty() && programName.compare(kTextEditorName, Qt::CaseInsensitive) == 0)
    executable = detail::findProgram(kDesktopOpener);
  if (executable.isEmpty())
    throw PlatformError(QStringLiteral("The program %1 cannot be found.").arg(programName));
  return executable;
}

// The process `processId` has ended once it is gone or only waits to be reaped.
bool hasEnded(qint64 processId) {
  if (::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH) return true;
  QFile status(QStringLiteral("/proc/%1/stat").arg(processId));
  if (!status.open(QIODevice::ReadOnly)) return false;
  const QByteArray line = status.readLine();
  const qsizetype nameEnd = line.lastIndexOf(')');
  return nameEnd >= 0 && line.size() > nameEnd + 2 && line[nameEnd + 2] == 'Z';
}

}  // namespace

void keepSessionEnvironment() {
  std::optional<detail::Environment>& kept = detail::keptEnvironment();
  if (kept) return;
  detail::Environment environment = detail::environmentOfNow();
  for (const char* token : detail::kStartTokens)
    environment = detail::withoutVariable(std::move(environment), token);
  kept = std::move(environment);
}

qint64 startProgramFile(const QString& path) {
  const int fd = openOwnProgramFile(path);
  try {
    const qint64 processId = detail::startDetachedFromDescriptor(fd, path, detail::sessionEnvironment());
    ::close(fd);
    return processId;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

bool isProgramRunning(qint64 processId) { return processId > 0 && !hasEnded(processId); }

void startCommandLine(const QString& commandLine) {
  const qsizetype blank = commandLine.indexOf(QLatin1Char(' '));
  const QString programName = blank < 0 ? commandLine : commandLine.left(blank);
  const QString rest = blank < 0 ? QString() : commandLine.mid(blank + 1);
  const QStringList arguments = rest.isEmpty() ? QStringList() : QStringList{rest};
  detail::startDetached(executableFor(programName), arguments, detail::sessionEnvironment());
}

}  // namespace runtime
