// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "SafeFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace safefolders {

namespace {

constexpr mode_t kPermissionBits = 07777;

Unsafe unsafe(const std::string& place, Unsafe::Place where, Unsafe::Reason reason, const struct stat& status) {
  return Unsafe{place, where, reason, status.st_mode & kPermissionBits, status.st_uid};
}

// A real folder of the user's or root's at `path`; what it is instead when it is none.
std::optional<Unsafe> whyNotOurFolder(const std::string& path, Unsafe::Place where, struct stat& status) {
  // `lstat` examines a link itself instead of its target. On failure `status` holds nothing
  // usable, so no mode or owner is reported.
  if (::lstat(path.c_str(), &status) != 0) return Unsafe{path, where, Unsafe::Reason::cannotBeExamined};
  if (S_ISLNK(status.st_mode)) return unsafe(path, where, Unsafe::Reason::symbolicLink, status);
  if (!S_ISDIR(status.st_mode)) return unsafe(path, where, Unsafe::Reason::wrongKind, status);
  if (!isOwnedByUsOrRoot(status)) return unsafe(path, where, Unsafe::Reason::otherOwner, status);
  return std::nullopt;
}

std::optional<Unsafe> whyNotSafeFolderAbove(const std::string& path) {
  struct stat status {};
  if (std::optional<Unsafe> notOurs = whyNotOurFolder(path, Unsafe::Place::aFolderAbove, status)) return notOurs;
  // In a sticky folder others may add entries but not rename or remove ours, so mode 1777 passes
  // here while 0777 is refused.
  if (othersMayWrite(status) && (status.st_mode & S_ISVTX) == 0)
    return unsafe(path, Unsafe::Place::aFolderAbove, Unsafe::Reason::othersMayWrite, status);
  return std::nullopt;
}

// The folder that holds code: nobody else may add an entry to it, sticky or not.
std::optional<Unsafe> whyNotSafeFolderOfCode(const std::string& path) {
  struct stat status {};
  if (std::optional<Unsafe> notOurs = whyNotOurFolder(path, Unsafe::Place::itsFolder, status)) return notOurs;
  if (othersMayWrite(status)) return unsafe(path, Unsafe::Place::itsFolder, Unsafe::Reason::othersMayWrite, status);
  return std::nullopt;
}

// Needs a path with a slash in it: "/opt/x/a.so" gives "/opt/x", and "/a.so" gives "/" instead of
// an empty text.
std::string folderHolding(const std::string& path) {
  const std::string::size_type slash = path.find_last_of('/');
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

bool isOwnedByUsOrRoot(const struct stat& status) { return status.st_uid == ::geteuid() || status.st_uid == 0; }

// Group write counts whichever group it is: 0644 passes, 0664 does not.
bool othersMayWrite(const struct stat& status) { return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

bool foldersAboveAreSafe(const std::string& path) { return !firstUnsafeFolderAbove(path); }

// Walks from the root downwards and returns the first folder that fails. For "/opt/x/a.so" it
// examines "/", "/opt" and "/opt/x", but not the last name. `path` must be absolute, since the
// walk skips its first character.
std::optional<Unsafe> firstUnsafeFolderAbove(const std::string& path) {
  if (std::optional<Unsafe> root = whyNotSafeFolderAbove("/")) return root;
  std::string above;
  std::string::size_type start = 1;
  while (start < path.size()) {
    // After the last slash `find` gives npos, which `min` turns into the path's length, the mark
    // of the last name.
    const std::string::size_type end = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, end - start);
    // Tested before the return for the last name, so that a path ending in ".." is refused too.
    if (name == "." || name == "..") return Unsafe{path, Unsafe::Place::theFile, Unsafe::Reason::notAPlainPath};
    if (end == path.size()) return std::nullopt;
    // Doubled slashes give empty names, which add no folder.
    if (!name.empty()) {
      above += "/" + name;
      if (std::optional<Unsafe> folder = whyNotSafeFolderAbove(above)) return folder;
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<Unsafe> whyCodeIsUnsafe(int fd, const std::string& path) {
  using Place = Unsafe::Place;
  using Reason = Unsafe::Reason;
  if (path.empty() || path.front() != '/' || path.back() == '/') return Unsafe{path, Place::theFile, Reason::notAPlainPath};
  struct stat status {};
  // Asks about the open descriptor, so the answer holds for that file even if `path` leads
  // elsewhere by now.
  if (::fstat(fd, &status) != 0) return Unsafe{path, Place::theFile, Reason::cannotBeExamined};
  if (!S_ISREG(status.st_mode)) return unsafe(path, Place::theFile, Reason::wrongKind, status);
  if (!isOwnedByUsOrRoot(status)) return unsafe(path, Place::theFile, Reason::otherOwner, status);
  if (othersMayWrite(status)) return unsafe(path, Place::theFile, Reason::othersMayWrite, status);
  const std::string folder = folderHolding(path);
  if (std::optional<Unsafe> above = firstUnsafeFolderAbove(path)) {
    // The walk labels every folder as one above; the one directly holding the file is relabelled
    // for the report.
    if (above->place == folder) above->where = Place::itsFolder;
    return above;
  }
  // Still needed after the walk, which lets sticky folders pass: "/tmp/a.so" under a 1777 "/tmp"
  // is refused only here.
  return whyNotSafeFolderOfCode(folder);
}

}  // namespace safefolders
