// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Starting programs: a program file of the temporary folder, or a command line of the
// form "<program> <rest>". Neither waits for the program. Every started program receives
// the environment of the user's session, not the settings the programs made for themselves,
// and nothing else of ours: standard input, output and error, the default signal actions.
#include "DetachedProcess.h"
#include "OwnFiles.h"
#include "RuntimeServices.h"
#include "WaylandActivation.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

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

// A script runs by its interpreter reading the descriptor's /proc/self/fd path, which must
// then stay open in the started program; a compiled program needs no such descriptor.
bool isScript(int fd) {
  char start[2] = {};
  return ::pread(fd, start, sizeof start, 0) == 2 && start[0] == '#' && start[1] == '!';
}

// The first descriptor a started program does not get from us: it has standard input,
// output and error only.
constexpr int kFirstPrivateDescriptor = 3;

QByteArray descriptorPath(int fd) { return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd); }

// How a program is started: with posix_spawn, which glibc implements with
// clone(CLONE_VM | CLONE_VFORK), so the child neither copies the page tables of our large
// process nor runs any fork handler of its threads' libraries. The program begins a session
// of its own, with every signal at its default action and none blocked, whatever this
// program inherited or set for itself; the file actions decide which descriptors it keeps.
class Spawn {
public:
  Spawn() {
    initialised_ = ::posix_spawnattr_init(&attributes_) == 0;
    initialised_ = ::posix_spawn_file_actions_init(&actions_) == 0 && initialised_;
    // Workaround: every signal, the C library's own included: sigfillset leaves those out,
    // and the child would then hand them on ignored.
    sigset_t every;
    std::memset(&every, 0xff, sizeof every);
    sigset_t none;
    sigemptyset(&none);
    note(::posix_spawnattr_setsigdefault(&attributes_, &every));
    note(::posix_spawnattr_setsigmask(&attributes_, &none));
    note(::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
  }
  ~Spawn() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attributes_);
  }
  Spawn(const Spawn&) = delete;
  Spawn& operator=(const Spawn&) = delete;

  // Only standard input, output and error reach the program.
  void keepStandardDescriptorsOnly() { note(::posix_spawn_file_actions_addclosefrom_np(&actions_, kFirstPrivateDescriptor)); }

  // As keepStandardDescriptorsOnly, but `fd` stays open up to the exec, which closes it
  // (it is close-on-exec): the program is started through it. (A program started without
  // standard input may hold its file as descriptor 0.)
  void keepUntilExec(int fd) {
    for (int other = kFirstPrivateDescriptor; other < fd; ++other) note(::posix_spawn_file_actions_addclose(&actions_, other));
    note(::posix_spawn_file_actions_addclosefrom_np(&actions_, std::max(fd + 1, kFirstPrivateDescriptor)));
  }

  // `input` as the program's standard input, /dev/null as its standard output and error,
  // and, as keepUntilExec, `fd` open up to the exec only.
  void readFromAndSilenceUntilExec(int input, int fd) {
    note(::posix_spawn_file_actions_adddup2(&actions_, input, STDIN_FILENO));
    note(::posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0));
    note(::posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO));
    keepUntilExec(fd);
  }

  // As keepStandardDescriptorsOnly, and `fd` open as the program's descriptor 3 besides.
  void handOverAsDescriptor3(int fd) {
    note(::posix_spawn_file_actions_adddup2(&actions_, fd, kFirstPrivateDescriptor));
    note(::posix_spawn_file_actions_addclosefrom_np(&actions_, kFirstPrivateDescriptor + 1));
  }

  // Starts the program at `path`; gives its process id, or the reason it cannot be started
  // as a negative number.
  pid_t run(const char* path, char** argv, char** envp) {
    if (!initialised_) return -ENOMEM;
    if (error_ != 0) return -error_;
    pid_t processId = 0;
    const int error = ::posix_spawn(&processId, path, &actions_, &attributes_, argv, envp);
    return error == 0 ? processId : -error;
  }

private:
  void note(int error) {
    if (error_ == 0) error_ = error;
  }

  posix_spawnattr_t attributes_{};
  posix_spawn_file_actions_t actions_{};
  bool initialised_ = false;
  int error_ = 0;
};

// Starts the program open as `fd` (close-on-exec): a compiled one keeps no descriptor of its
// file, a script's interpreter reads it as descriptor 3.
pid_t spawnFromDescriptor(int fd, char** argv, char** envp) {
  Spawn spawn;
  if (isScript(fd)) {
    spawn.handOverAsDescriptor3(fd);
    return spawn.run(descriptorPath(kFirstPrivateDescriptor).constData(), argv, envp);
  }
  spawn.keepUntilExec(fd);
  return spawn.run(descriptorPath(fd).constData(), argv, envp);
}

pid_t spawnFromPath(const char* path, char** argv, char** envp) {
  Spawn spawn;
  spawn.keepStandardDescriptorsOnly();
  return spawn.run(path, argv, envp);
}

// The programs we started that have not been reaped yet. The system hands out the process
// id of a child of ours to no other process before we reap it, so an id listed here is
// still that program's, never a later process's that happens to get the same id. The list
// lives as long as the process: the threads that wait for the children run on while the
// program ends, after its static objects are gone.
class UnreapedChildren {
public:
  // Never destroyed: a reaping thread may still take its child off the list while the
  // program ends.
  static UnreapedChildren& instance() {
    static auto* const children = new UnreapedChildren;
    return *children;
  }

  void add(pid_t processId) {
    const std::lock_guard<std::mutex> lock(mutex_);
    children_.insert(processId);
  }
  void remove(pid_t processId) {
    const std::lock_guard<std::mutex> lock(mutex_);
    children_.erase(processId);
  }
  bool contains(pid_t processId) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return children_.count(processId) != 0;
  }

private:
  mutable std::mutex mutex_;
  std::set<pid_t> children_;
};

// Waits until the child `processId` has ended, without reaping it.
void waitForTheEndOf(pid_t processId) {
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(processId), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
}

// The started program is our child, though in a session of its own. Each one gets a thread
// of ours that waits for its end, so that it leaves no zombie behind while we run; waiting
// for that one process leaves the children of every other part of the program alone. It is
// taken off the list of unreaped children before it is reaped, while its id is still its own.
void reapWhenEnded(pid_t processId) {
  UnreapedChildren::instance().add(processId);
  try {
    std::thread([processId] {
      waitForTheEndOf(processId);
      UnreapedChildren::instance().remove(processId);
      while (::waitpid(processId, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // Without a thread to spare the program runs all the same; it stays a zombie once ended,
    // and stays listed: its id is not handed out again.
  }
}

PlatformError cannotStart(const QString& path, const QString& reason) {
  return PlatformError(
      QCoreApplication::translate("runtime", "The program %1 cannot be started: %2.").arg(path, reason));
}

PlatformError cannotStart(const QString& path, int error) {
  return cannotStart(path, QString::fromLocal8Bit(std::strerror(error)));
}

// The arguments of a start: argv[0] is `name`; and the environment, as the program gets them.
struct Command {
  Command(const QString& name, const QStringList& arguments, Environment environment)
      : argumentStrings{QFile::encodeName(name)}, environmentStrings(std::move(environment)) {
    for (const QString& argument : arguments) argumentStrings.push_back(argument.toLocal8Bit());
    argv = pointersTo(argumentStrings);
    envp = pointersTo(environmentStrings);
  }
  std::vector<QByteArray> argumentStrings;
  std::vector<QByteArray> environmentStrings;
  std::vector<char*> argv;
  std::vector<char*> envp;
};

#ifdef MFD_EXEC
constexpr unsigned kExecutableMemoryFile = MFD_EXEC;
#else
constexpr unsigned kExecutableMemoryFile = 0x0010U;  // MFD_EXEC, from Linux 6.3
#endif

// Copies every byte of the file open as `from` into `to`.
bool copyAll(int from, int to) {
  off_t offset = 0;
  for (;;) {
    const ssize_t sent = ::sendfile(to, from, &offset, 1 << 30);
    if (sent == 0) return true;
    if (sent < 0 && errno != EINTR) return false;
  }
}

#ifdef MFD_NOEXEC_SEAL
constexpr unsigned kDataMemoryFile = MFD_NOEXEC_SEAL;
#else
constexpr unsigned kDataMemoryFile = 0x0008U;  // MFD_NOEXEC_SEAL, from Linux 6.3
#endif

// A new file in memory named `name` (its /proc/<pid>/exe reads "/memfd:<name> (deleted)" when it
// runs), executable or not as asked; -1 when there can be none. Workaround: Linux 6.3 and
// later may make such a file executable, or not, only when asked to; older kernels refuse the
// request, and their files are executable anyway.
int newMemoryFile(const QByteArray& name, bool executable) {
  const unsigned flags = MFD_CLOEXEC | MFD_ALLOW_SEALING;
  int file = ::memfd_create(name.constData(), flags | (executable ? kExecutableMemoryFile : kDataMemoryFile));
  if (file < 0 && errno == EINVAL) file = ::memfd_create(name.constData(), flags);
  return file;
}

// Seals the memory file `file`, so that nothing can change it; false when it cannot be sealed.
bool seal(int file) { return ::fcntl(file, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0; }

// Writes every byte of `bytes` to `file` from its start.
bool writeAll(int file, const char* bytes, std::size_t size) {
  std::size_t written = 0;
  while (written < size) {
    const ssize_t done = ::pwrite(file, bytes + written, size - written, static_cast<off_t>(written));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    written += static_cast<std::size_t>(done);
  }
  return true;
}

// `fd` moved above standard input, output and error, where a program started without them
// (closed, not even /dev/null) gets its new descriptors; -1 when it cannot be moved.
int aboveStandardDescriptors(int fd) {
  if (fd < 0 || fd >= kFirstPrivateDescriptor) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, kFirstPrivateDescriptor);
  ::close(fd);
  return moved;
}

// A sealed file in memory named `name` that holds `bytes`, above the standard descriptors;
// -1 when there can be none.
int sealedMemoryFile(const QByteArray& name, const char* bytes, std::size_t size, bool executable) {
  const int file = aboveStandardDescriptors(newMemoryFile(name, executable));
  if (file < 0) return -1;
  if (!writeAll(file, bytes, size) || !seal(file)) {
    ::close(file);
    return -1;
  }
  return file;
}

// A copy in memory of the program open as `fd`, sealed so that nothing can change it, and
// named after the file; -1 when there can be none.
int sealedCopyInMemory(int fd, const QString& path) {
  const QByteArray name = QFile::encodeName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)).left(200);
  const int copy = newMemoryFile(name, true);
  if (copy < 0) return -1;
  if (!copyAll(fd, copy) || !seal(copy)) {
    ::close(copy);
    return -1;
  }
  return copy;
}

// Where the system refuses to run the file open as `fd` from its own file system (one
// mounted noexec refuses with EACCES), the same bytes run from a sealed copy in memory: still
// the file that was checked. The first refusal stands when the copy cannot run either.
pid_t spawnFromDescriptorOrItsCopy(int fd, const QString& path, char** argv, char** envp) {
  const pid_t result = spawnFromDescriptor(fd, argv, envp);
  if (result != -EACCES) return result;
  const int copy = sealedCopyInMemory(fd, path);
  if (copy < 0) return result;
  const pid_t fromCopy = spawnFromDescriptor(copy, argv, envp);
  ::close(copy);
  return fromCopy > 0 ? fromCopy : result;
}

qint64 started(const QString& name, pid_t result) {
  if (result < 0) throw cannotStart(name, -result);
  reapWhenEnded(result);
  return result;
}

}  // namespace

bool isUnreapedChild(pid_t processId) { return UnreapedChildren::instance().contains(processId); }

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
  Command command(executable, arguments, environment);
  const QByteArray path = QFile::encodeName(executable);
  return started(executable, spawnFromPath(path.constData(), command.argv.data(), command.envp.data()));
}

qint64 startDetachedFromDescriptor(int fd, const QString& path, const Environment& environment) {
  Command command(path, {}, environment);
  return started(path, spawnFromDescriptorOrItsCopy(fd, path, command.argv.data(), command.envp.data()));
}

qint64 startDetachedFromMemory(const QByteArray& program, const QString& name, const QStringList& arguments,
                               const QByteArray& input, const Environment& environment) {
  const QByteArray fileName = QFile::encodeName(name);
  const int programFile = sealedMemoryFile(fileName, program.constData(), static_cast<std::size_t>(program.size()), true);
  if (programFile < 0) throw cannotStart(name, errno);
  const int inputFile = sealedMemoryFile(fileName + "-input", input.constData(), static_cast<std::size_t>(input.size()), false);
  if (inputFile < 0) {
    const int error = errno;
    ::close(programFile);
    throw cannotStart(name, error);
  }
  Command command(name, arguments, environment);
  Spawn spawn;
  spawn.readFromAndSilenceUntilExec(inputFile, programFile);
  const pid_t result = spawn.run(descriptorPath(programFile).constData(), command.argv.data(), command.envp.data());
  ::close(inputFile);
  ::close(programFile);
  return started(name, result);
}

}  // namespace detail

namespace {

const QString kTextEditorName = QStringLiteral("notepad.exe");
const QString kDesktopOpener = QStringLiteral("xdg-open");

using detail::cannotStart;

// Opens the program file at `path` once, by the rule of detail::openOwnRegularFile, and
// makes it executable for its owner. The descriptor is what is started, so the file checked
// is the file that runs.
int openOwnProgramFile(const QString& path) {
  struct stat status {};
  const int fd = detail::openOwnRegularFile(path, O_RDONLY, status, cannotStart);
  const mode_t mode = (status.st_mode & 07777) | S_IXUSR;
  if (mode != (status.st_mode & 07777) && ::fchmod(fd, mode) != 0) {
    const int error = errno;
    ::close(fd);
    throw cannotStart(path, error);
  }
  return fd;
}

// The executable that stands for `programName`: the program of that name on PATH; for the
// system text editor, the desktop's default editor through xdg-open when there is none.
QString executableFor(const QString& programName) {
  const QString executable = detail::findProgram(programName);
  if (!executable.isEmpty()) return executable;
  if (programName.compare(kTextEditorName, Qt::CaseInsensitive) != 0)
    throw PlatformError(QCoreApplication::translate("runtime", "The program %1 cannot be found.").arg(programName));
  const QString opener = detail::findProgram(kDesktopOpener);
  if (opener.isEmpty())
    throw PlatformError(QCoreApplication::translate("runtime",
                                                    "The program %1 cannot be started: no program of that name is "
                                                    "installed, nor %2, which opens the desktop's text editor (it "
                                                    "comes with xdg-utils).")
                            .arg(programName, kDesktopOpener));
  return opener;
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

// The session's environment, and on Wayland the compositor's activation token for the
// user's click that starts the program: its window may then open in front with the focus.
// The token is this program's alone: no other program started gets it.
detail::Environment environmentForAProgramTheUserStarts() {
  detail::Environment environment = detail::sessionEnvironment();
  const QByteArray token = waylandactivation::tokenForTheLatestInput();
  if (token.isEmpty()) return environment;
  return detail::withVariable(std::move(environment), QByteArrayLiteral("XDG_ACTIVATION_TOKEN"), token);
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
    const qint64 processId = detail::startDetachedFromDescriptor(fd, path, environmentForAProgramTheUserStarts());
    ::close(fd);
    return processId;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

bool isProgramRunning(qint64 processId) {
  return processId > 0 && detail::isUnreapedChild(static_cast<pid_t>(processId)) && !hasEnded(processId);
}

bool runsAsSuperuser() { return ::geteuid() == 0; }

void startCommandLine(const QString& commandLine) {
  const qsizetype blank = commandLine.indexOf(QLatin1Char(' '));
  const QString programName = blank < 0 ? commandLine : commandLine.left(blank);
  const QString rest = blank < 0 ? QString() : commandLine.mid(blank + 1);
  const QStringList arguments = rest.isEmpty() ? QStringList() : QStringList{rest};
  detail::startDetached(executableFor(programName), arguments, detail::sessionEnvironment());
}

}  // namespace runtime
