#include "SafeFolders.h"
#include "RuntimeServices.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace safefolders {

namespace {

bool isSafeFolderAbove(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || !isOwnedByUsOrRoot(status)) return false;
  return !othersMayWrite(status) || (status.st_mode & S_ISVTX) != 0;
}

}  // namespace

bool isOwnedByUsOrRoot(const struct stat& status) { return status.st_uid == ::geteuid() || status.st_uid == 0; }

bool othersMayWrite(const struct stat& status) { return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

bool foldersAboveAreSafe(const std::string& path) {
  if (!isSafeFolderAbove("/")) return false;
  std::string above;
  std::string::size_type start = 1;
  while (start < path.size()) {
    const std::string::size_type end = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, end - start);
    if (name == "." || name == "..") return false;
    if (end == path.size()) return true;
    if (!name.empty()) {
      above += "/" + name;
      if (!isSafeFolderAbove(above)) return false;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace safefolders

namespace runtime {

bool isTrustedFile(const QString& path) {
  const std::string file = QFile::encodeName(path).toStdString();
  if (file.empty() || file.front() != '/') return false;
  struct stat status {};
  if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || !safefolders::isOwnedByUsOrRoot(status))
    return false;
  return !safefolders::othersMayWrite(status) && safefolders::foldersAboveAreSafe(file);
}

}  // namespace runtime
