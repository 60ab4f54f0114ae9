// Starting programs: a program file of the temporary folder, or a command line of the
// form "<program> <rest>". Neither waits for the program.
#include "DetachedProcess.h"
#include "RuntimeServices.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace runtime {

namespace detail {

QString findProgram(const QString& programName) {
  if (programName.isEmpty()) return {};
  return QStandardPaths::findExecutable(programName);
}

void startDetached(const QString& executable, const QStringList& arguments,
                   const QProcessEnvironment& environment) {
  QProcess process;
  process.setProgram(executable);
  process.setArguments(arguments);
  process.setProcessEnvironment(environment);
  // Qt starts the program in a session of its own (fork, setsid, fork, exec) and learns
  // through a pipe whether the exec succeeded.
  if (!process.startDetached())
    throw PlatformError(
        QStringLiteral("The program %1 cannot be started: %2.").arg(executable, process.errorString()));
}

}  // namespace detail

namespace {

const QString kTextEditorName = QStringLiteral("notepad.exe");
const QString kDesktopOpener = QStringLiteral("xdg-open");

PlatformError cannotStart(const QString& path, const QString& reason) {
  return PlatformError(QStringLiteral("The program %1 cannot be started: %2.").arg(path, reason));
}

// Checks that `path` is a regular file of ours and makes it executable for its owner,
// through a descriptor opened without following a symbolic link.
void makeOwnerExecutable(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) throw cannotStart(path, QString::fromLocal8Bit(std::strerror(errno)));
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
    ::close(fd);
    throw cannotStart(path, QStringLiteral("it is not a regular file of this user's own"));
  }
  const mode_t mode = (status.st_mode & 07777) | S_IXUSR;
  const bool changed = mode == (status.st_mode & 07777) || ::fchmod(fd, mode) == 0;
  const int error = errno;
  ::close(fd);
  if (!changed) throw cannotStart(path, QString::fromLocal8Bit(std::strerror(error)));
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

}  // namespace

void startProgramFile(const QString& path) {
  makeOwnerExecutable(path);
  detail::startDetached(path, {}, QProcessEnvironment::systemEnvironment());
}

void startCommandLine(const QString& commandLine) {
  const qsizetype blank = commandLine.indexOf(QLatin1Char(' '));
  const QString programName = blank < 0 ? commandLine : commandLine.left(blank);
  const QString rest = blank < 0 ? QString() : commandLine.mid(blank + 1);
  const QStringList arguments = rest.isEmpty() ? QStringList() : QStringList{rest};
  detail::startDetached(executableFor(programName), arguments, QProcessEnvironment::systemEnvironment());
}

}  // namespace runtime
