// Files: the existence test, deleting, and the raw write that never shortens a file.
#include "RuntimeServices.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace runtime {

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

PlatformError cannotWrite(const QString& path, const QString& reason) {
  return PlatformError(QStringLiteral("The file %1 cannot be written: %2.").arg(path, reason));
}

// Opens `path` for writing at its first byte, creating it (mode 0600) when missing,
// without following a symbolic link; the file must be a regular file of ours.
int openForRawWrite(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int error = errno;
    throw cannotWrite(path, error == ELOOP ? QStringLiteral("it is a symbolic link") : systemReason(error));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
    ::close(fd);
    throw cannotWrite(path, QStringLiteral("it is not a regular file of this user's own"));
  }
  return fd;
}

void writeAll(int fd, const QString& path, const QByteArray& bytes) {
  const char* next = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = written < 0 ? errno : ENOSPC;
      ::close(fd);
      throw cannotWrite(path, systemReason(error));
    }
    next += written;
    left -= written;
  }
}

}  // namespace

bool fileExists(const QString& path) {
  struct stat status {};
  const QByteArray name = QFile::encodeName(path);
  return ::lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

void deleteFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  if (::unlink(name.constData()) != 0)
    throw PlatformError(QStringLiteral("The file %1 cannot be deleted: %2.").arg(path, systemReason(errno)));
}

void writeRawBytes(const QString& path, const QByteArray& bytes) {
  const int fd = openForRawWrite(path);
  writeAll(fd, path, bytes);
  if (::close(fd) != 0) throw cannotWrite(path, systemReason(errno));
}

}  // namespace runtime
