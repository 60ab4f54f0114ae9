// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Files: the existence test, deleting, the raw write that never shortens a file, reading a
// file of the user's own whole, and whether a folder takes new files.
#include "OwnFiles.h"
#include "RuntimeServices.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace runtime {

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

PlatformError cannotWrite(const QString& path, const QString& reason) {
  return PlatformError(QCoreApplication::translate("runtime", "The file %1 cannot be written: %2.").arg(path, reason));
}

constexpr const char* kNotOurRegularFile = QT_TRANSLATE_NOOP("runtime", "it is not a regular file of this user's own");

// Why `path`, which could not be opened, was refused: a symbolic link, a named pipe, socket or
// device is named as not a file to write; any other failure by the system's reason.
QString refusalReason(const QByteArray& name, int error) {
  if (error == ELOOP) return QCoreApplication::translate("runtime", "it is a symbolic link");
  struct stat status {};
  if (::lstat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
    return QCoreApplication::translate("runtime", kNotOurRegularFile);
  return systemReason(error);
}

using detail::openOwnRegularFile;

// Opens `path` for writing at its first byte, creating it (mode 0600) when missing, by the
// rule of openOwnRegularFile.
int openForRawWrite(const QString& path, struct stat& status) {
  return openOwnRegularFile(path, O_WRONLY | O_CREAT, status, cannotWrite);
}

// Removes the file at `path` when it is still the file `written` describes, so that a write
// that failed part-way leaves no cut file behind to be opened or started.
void removeWrittenFile(const QString& path, const struct stat& written) {
  const QByteArray name = QFile::encodeName(path);
  struct stat named {};
  if (::lstat(name.constData(), &named) == 0 && named.st_dev == written.st_dev && named.st_ino == written.st_ino)
    ::unlink(name.constData());
}

// The system's reason when not all of `bytes` reached the file (0 when all did).
int writeAll(int fd, const QByteArray& bytes) {
  const char* next = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? errno : ENOSPC;
    next += written;
    left -= written;
  }
  return 0;
}

PlatformError cannotRead(const QString& path, const QString& reason) {
  return PlatformError(QCoreApplication::translate("runtime", "The file %1 cannot be read: %2.").arg(path, reason));
}

// Opens `path` for reading by the rule of openOwnRegularFile.
int openForReading(const QString& path, struct stat& status) {
  return openOwnRegularFile(path, O_RDONLY, status, cannotRead);
}

// Reads to the end of `fd`, at most `largest` + 1 bytes; the system's reason when a read
// fails (0 when none did).
int readAll(int fd, qint64 largest, QByteArray& bytes) {
  char block[65536];
  while (bytes.size() <= largest) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    bytes.append(block, static_cast<qsizetype>(got));
  }
  return 0;
}

// A new file of a unique name beside `path` ("." and its name, then six random characters),
// opened for writing (mode 0600); -1 with errno set when none can be made. `name` receives
// its path.
int createBeside(const QByteArray& path, QByteArray& name) {
  const qsizetype slash = path.lastIndexOf('/');
  name = path.left(slash + 1) + '.' + path.mid(slash + 1) + ".XXXXXX";
  return ::mkostemp(name.data(), O_CLOEXEC);
}

}  // namespace

namespace detail {

int openOwnRegularFile(const QString& path, int flags, struct stat& status, Refusal refusal) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int error = errno;
    throw refusal(path, refusalReason(name, error));
  }
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
    ::close(fd);
    throw refusal(path, QCoreApplication::translate("runtime", kNotOurRegularFile));
  }
  return fd;
}

}  // namespace detail

bool fileExists(const QString& path) {
  struct stat status {};
  const QByteArray name = QFile::encodeName(path);
  return ::lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

void deleteFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  if (::unlink(name.constData()) != 0)
    throw PlatformError(
        QCoreApplication::translate("runtime", "The file %1 cannot be deleted: %2.").arg(path, systemReason(errno)));
}

void writeRawBytes(const QString& path, const QByteArray& bytes) {
  struct stat written {};
  const int fd = openForRawWrite(path, written);
  int error = writeAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return;
  removeWrittenFile(path, written);
  throw cannotWrite(path, systemReason(error));
}

void replaceFile(const QString& path, const QByteArray& bytes) {
  const QByteArray target = QFile::encodeName(path);
  QByteArray written;
  const int fd = createBeside(target, written);
  if (fd < 0) throw cannotWrite(path, systemReason(errno));
  int error = writeAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(written.constData(), target.constData()) != 0) error = errno;
  if (error == 0) return;
  ::unlink(written.constData());
  throw cannotWrite(path, systemReason(error));
}

QByteArray readOwnFile(const QString& path, qint64 largest) {
  struct stat status {};
  const int fd = openForReading(path, status);
  QByteArray bytes;
  const int error = status.st_size > largest ? 0 : readAll(fd, largest, bytes);
  ::close(fd);
  if (error != 0) throw cannotRead(path, systemReason(error));
  if (status.st_size > largest || bytes.size() > largest)
    throw cannotRead(path, QCoreApplication::translate("runtime", "it holds more than %1 bytes").arg(largest));
  return bytes;
}

bool folderTakesNewFiles(const QString& folder) {
  const QByteArray name = QFile::encodeName(folder);
  int fd = ::open(name.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
    // A file system without files that have no name: a named one, removed again.
    QByteArray named = name + "/.velmora-XXXXXX";
    fd = ::mkostemp(named.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(named.constData());
  }
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace runtime
