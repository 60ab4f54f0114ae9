// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Modules of the program's own code: the one file that was checked, whole, and nothing else.
//
// The dynamic loader, given a name, may look at other files before it (a library loader
// tries folders named after the processor, such as haswell/, beside the file), and it maps
// a file that is shorter than its headers say, which ends the program when the missing part
// is first read. So the file is opened once, its open descriptor is checked (who may have
// put it there or changed it, and whether it is whole), and the loader is given the
// descriptor's own name, /proc/self/fd/<n>: a path with a slash, which it opens as it is,
// without a search, and which leads to the open file itself, whatever lies at the path by
// then.
#include "RuntimeServices.h"
#include "SafeFolders.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The ELF header of the program itself, which the linker places at the program's first byte.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));  // NOLINT(bugprone-reserved-identifier)

namespace runtime {

namespace {

// What the user is told, for translation (in the layer's context, "runtime").
class Told {
  Q_DECLARE_TR_FUNCTIONS(runtime)
};

PlatformError notLoaded(const QString& path, const QString& reason) {
  return PlatformError(Told::tr("The module %1 is not loaded: %2.").arg(path, reason));
}

PlatformError damaged(const QString& path, const QString& reason) {
  return PlatformError(Told::tr("The module %1 is damaged: %2.").arg(path, reason));
}

// --- Who may have put the file there or changed it.

QString modeText(mode_t mode) { return QStringLiteral("%1").arg(mode, 4, 8, QLatin1Char('0')); }

// "its group", "other users" or both, as the write bits of `mode` let them write.
QString whoElseMayWrite(mode_t mode) {
  if ((mode & S_IWGRP) != 0 && (mode & S_IWOTH) != 0) return Told::tr("its group and other users");
  return (mode & S_IWGRP) != 0 ? Told::tr("its group") : Told::tr("other users");
}

// Why the module is not trusted, as the user is told: the place (the file, or a folder on its
// way) and what about it lets another user put something else there.
QString untrustedReason(const safefolders::Unsafe& unsafe) {
  using Reason = safefolders::Unsafe::Reason;
  using Place = safefolders::Unsafe::Place;
  const bool isTheFile = unsafe.where == Place::theFile;
  const QString place = QFile::decodeName(QByteArray::fromStdString(unsafe.place));
  const QString named = isTheFile ? Told::tr("it") : Told::tr("the folder %1").arg(place);
  switch (unsafe.reason) {
    case Reason::notAPlainPath: return Told::tr("its path is not a plain absolute path");
    case Reason::cannotBeExamined: return Told::tr("%1 cannot be examined").arg(isTheFile ? Told::tr("it") : place);
    case Reason::symbolicLink: return Told::tr("%1 is a symbolic link").arg(isTheFile ? Told::tr("it") : place);
    case Reason::wrongKind:
      return isTheFile ? Told::tr("it is not a regular file") : Told::tr("%1 is not a folder").arg(place);
    case Reason::otherOwner:
      return Told::tr("another user could have put it there or changed it: %1 belongs to user id %2")
          .arg(named)
          .arg(unsafe.owner);
    case Reason::othersMayWrite: break;
  }
  const QString what = unsafe.where == Place::theFile     ? Told::tr("change it")
                       : unsafe.where == Place::itsFolder ? Told::tr("put files in it")
                                                          : Told::tr("replace what it holds");
  return Told::tr("another user could have put it there or changed it: %1 has mode %2, which lets %3 %4")
      .arg(named, modeText(unsafe.mode), whoElseMayWrite(unsafe.mode), what);
}

// --- Whether the file is whole.

bool readAt(int fd, void* into, size_t bytes, off_t offset) {
  auto* next = static_cast<char*>(into);
  while (bytes > 0) {
    const ssize_t got = ::pread(fd, next, bytes, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    next += got;
    bytes -= static_cast<size_t>(got);
    offset += got;
  }
  return true;
}

// The end of `count` entries of `entrySize` bytes from `offset`, saturated rather than wrapped.
std::uint64_t endOf(std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize) {
  const std::uint64_t length = count * entrySize;  // never wraps: header tables hold at most 65535 entries
  return offset > UINT64_MAX - length ? UINT64_MAX : offset + length;
}

// Why the ELF header `header` is not one of a shared library this program can load; empty
// when it is.
QString whyNotOurKindOfLibrary(const ElfW(Ehdr)& header) {
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_type != ET_DYN)
    return Told::tr("it is not a shared library");
  if (header.e_ident[EI_CLASS] != __ehdr_start.e_ident[EI_CLASS] ||
      header.e_ident[EI_DATA] != __ehdr_start.e_ident[EI_DATA] || header.e_machine != __ehdr_start.e_machine)
    return Told::tr("it is made for another kind of processor");
  if (header.e_version != EV_CURRENT || header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0 ||
      (header.e_shoff != 0 && header.e_shentsize != sizeof(ElfW(Shdr))))
    return Told::tr("its headers are not those of a shared library");
  return {};
}

// The first byte past everything the headers of the library open as `fd` say it holds: its
// header tables and each segment's bytes in the file; 0 when its headers cannot be read.
std::uint64_t endOfTheParts(int fd, const ElfW(Ehdr)& header, std::uint64_t fileSize) {
  std::uint64_t end = endOf(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)));
  // With more sections than the header can count, it says none, and the first section's
  // entry holds the number: the table holds at least that entry.
  if (header.e_shoff != 0) end = std::max(end, endOf(header.e_shoff, std::max<std::uint64_t>(header.e_shnum, 1), sizeof(ElfW(Shdr))));
  if (end > fileSize) return end;
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!readAt(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)), static_cast<off_t>(header.e_phoff))) return 0;
  for (const ElfW(Phdr)& segment : segments) {
    if (segment.p_filesz != 0) end = std::max(end, endOf(segment.p_offset, segment.p_filesz, 1));
  }
  return end;
}

// Why the library open as `fd`, of `fileSize` bytes, is not whole or not one for this
// program; empty when it is.
QString whyNotWhole(int fd, std::uint64_t fileSize) {
  ElfW(Ehdr) header{};
  if (fileSize < sizeof header || !readAt(fd, &header, sizeof header, 0))
    return Told::tr("it holds %1 bytes, too few for a shared library").arg(fileSize);
  if (QString notOurs = whyNotOurKindOfLibrary(header); !notOurs.isEmpty()) return notOurs;
  const std::uint64_t end = endOfTheParts(fd, header, fileSize);
  if (end == 0) return Told::tr("its headers cannot be read");
  if (end > fileSize)
    return Told::tr("it is cut short: it holds %1 bytes, and its headers place parts of it up to byte %2")
        .arg(fileSize)
        .arg(end);
  return {};
}

// --- Loading.

// Opens the module at `path` for reading, once and without following a symbolic link, and
// checks the open file; the descriptor, or PlatformError.
int openTrustedWholeModule(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    throw PlatformError(Told::tr("The module %1 cannot be opened: %2.")
                            .arg(path, error == ELOOP ? Told::tr("it is a symbolic link")
                                                      : QString::fromLocal8Bit(std::strerror(error))));
  }
  if (const std::optional<safefolders::Unsafe> unsafe = safefolders::whyCodeIsUnsafe(fd, name.toStdString())) {
    ::close(fd);
    throw notLoaded(path, untrustedReason(*unsafe));
  }
  struct stat status {};
  const QString damage = ::fstat(fd, &status) != 0 ? Told::tr("it cannot be examined")
                                                   : whyNotWhole(fd, static_cast<std::uint64_t>(status.st_size));
  if (damage.isEmpty()) return fd;
  ::close(fd);
  throw damaged(path, damage);
}

QString loaderError() {
  const char* error = ::dlerror();
  return error != nullptr ? QString::fromLocal8Bit(error) : Told::tr("the reason is unknown");
}

}  // namespace

ModuleFunction loadModuleFunction(const QString& path, const char* symbol) {
  const int fd = openTrustedWholeModule(path);
  const std::string ownName = "/proc/self/fd/" + std::to_string(fd);
  if (::access(ownName.c_str(), R_OK) != 0) {
    ::close(fd);
    throw PlatformError(Told::tr("The module %1 cannot be loaded: the system's /proc is not there.").arg(path));
  }
  void* module = ::dlopen(ownName.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (module == nullptr) {
    const QString reason = loaderError().replace(QString::fromStdString(ownName), path);
    ::close(fd);
    throw PlatformError(Told::tr("The module %1 cannot be loaded: %2.").arg(path, reason));
  }
  void* function = ::dlsym(module, symbol);
  if (function == nullptr) {
    ::dlclose(module);
    ::close(fd);
    throw PlatformError(Told::tr("The module %1 is not one of this program's: it has no function %2.")
                            .arg(path, QString::fromLatin1(symbol)));
  }
  // The descriptor stays open with the module: the name the loader knows it by keeps leading
  // to its file (for a debugger, or a stack trace), and to no other.
  ModuleFunction result = nullptr;
  static_assert(sizeof result == sizeof function);
  std::memcpy(static_cast<void*>(&result), static_cast<const void*>(&function), sizeof result);
  // The module stays loaded to the end of the process, as its code is called until then.
  // cppcheck-suppress resourceLeak
  return result;
}

}  // namespace runtime
