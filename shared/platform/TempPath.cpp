// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// GetTempPathA: the user's own temporary folder. The system's shared temporary folder is
// writable by every local user, and the programs write files of fixed names there and run
// some of them, so only a folder that nobody else can write, or swap, is ever handed out.
#include "modAPI.h"
#include "RuntimeServices.h"
#include "SafeFolders.h"

#include <QByteArray>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace modAPI {

namespace {

constexpr const char* kSystemTemporaryFolder = "/tmp";

std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// A real folder (not a symbolic link) owned by us that no group or other user may write,
// and every folder above it safe.
bool isPrivateFolder(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return false;
  return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && !safefolders::othersMayWrite(status) &&
         safefolders::foldersAboveAreSafe(path);
}

// True when the callers, who hold paths as text, get back exactly these bytes from the text
// they make of them. A path in another encoding would be decoded with replacement characters
// and lead every file to a different folder, perhaps one of another user.
bool survivesTextConversion(const std::string& path) {
  const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
  return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// True when the folder's path, with its final "/", fits the callers' buffers.
bool fitsCallersBuffers(const std::string& folder) { return folder.size() + 1 <= kLongestTempPath; }

// `parent`/`name`, created with mode 0700 when missing; empty unless it is private.
std::string privateSubfolder(const std::string& parent, const std::string& name) {
  const std::string folder = withoutTrailingSlashes(parent) + "/" + name;
  if (!fitsCallersBuffers(folder)) return {};
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return isPrivateFolder(folder) ? folder : std::string{};
}

// The folder the environment variable `name` holds, without its trailing slashes, when it
// is an absolute path to a private folder that survives the callers' text conversion; else
// empty.
std::string privateFolderIn(const char* name) {
  const char* value = std::getenv(name);
  if (!isAbsolute(value)) return {};
  const std::string folder = withoutTrailingSlashes(value);
  return isPrivateFolder(folder) && survivesTextConversion(folder) ? folder : std::string{};
}

std::string folderFromTmpdir() {
  const std::string folder = privateFolderIn("TMPDIR");
  return fitsCallersBuffers(folder) ? folder : std::string{};
}

std::string folderUnderRuntimeDirectory() {
  const std::string parent = privateFolderIn("XDG_RUNTIME_DIR");
  return parent.empty() ? std::string{} : privateSubfolder(parent, "velmora");
}

std::string folderUnderSystemTemporaryFolder() {
  return privateSubfolder(kSystemTemporaryFolder, "velmora-" + std::to_string(::geteuid()));
}

// The private temporary folder ending in "/", or empty when none can be had.
std::string privateTemporaryFolder() {
  std::string folder = folderFromTmpdir();
  if (folder.empty()) folder = folderUnderRuntimeDirectory();
  if (folder.empty()) folder = folderUnderSystemTemporaryFolder();
  if (folder.empty()) return {};
  if (folder.back() != '/') folder += '/';
  return folder;
}

// The session's run-time folder when it is private, of mode 0700 as the toolkit demands and
// valid text; else empty.
std::string privateSessionRuntimeDirectory() {
  const std::string folder = privateFolderIn("XDG_RUNTIME_DIR");
  struct stat status {};
  if (!folder.empty() && ::lstat(folder.c_str(), &status) == 0 && (status.st_mode & 07777) == 0700) return folder;
  return {};
}

void setOrUnsetVariable(const char* name, const std::string& value) {
  if (value.empty())
    ::unsetenv(name);
  else
    ::setenv(name, value.c_str(), 1);
}

}  // namespace

unsigned long GetTempPathA(unsigned long bufferLength, char* buffer) {
  const std::string folder = privateTemporaryFolder();
  if (folder.empty()) return 0;
  const unsigned long needed = static_cast<unsigned long>(folder.size()) + 1;
  if (buffer == nullptr || needed > bufferLength) return needed;
  std::memcpy(buffer, folder.c_str(), needed);
  return needed - 1;
}

}  // namespace modAPI

namespace runtime {

QString usePrivateTemporaryFolder() {
  const std::string folder = modAPI::privateTemporaryFolder();
  std::string runtimeDirectory = modAPI::privateSessionRuntimeDirectory();
  if (runtimeDirectory.empty() && !folder.empty()) runtimeDirectory = modAPI::privateSubfolder(folder, "runtime");
  modAPI::setOrUnsetVariable("TMPDIR", modAPI::withoutTrailingSlashes(folder));
  modAPI::setOrUnsetVariable("XDG_RUNTIME_DIR", runtimeDirectory);
  return QFile::decodeName(QByteArray::fromStdString(folder));
}

}  // namespace runtime
