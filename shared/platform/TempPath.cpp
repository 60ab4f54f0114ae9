// GetTempPathA: the user's own temporary folder. The system's shared temporary folder is
// writable by every local user, and the programs write files of fixed names there and run
// some of them, so only a folder that nobody else can write is ever handed out.
#include "modAPI.h"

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

// A real folder (not a symbolic link) owned by us that no group or other user may write.
bool isPrivateFolder(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return false;
  return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
         (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// True when the callers, who hold paths as text, get back exactly these bytes from the text
// they make of them. A path in another encoding would be decoded with replacement characters
// and lead every file to a different folder, perhaps one of another user.
bool survivesTextConversion(const std::string& path) {
  const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
  return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// `parent`/`name`, created with mode 0700 when missing; empty unless it is private.
std::string privateSubfolder(const std::string& parent, const std::string& name) {
  const std::string folder = withoutTrailingSlashes(parent) + "/" + name;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return isPrivateFolder(folder) ? folder : std::string{};
}

std::string folderFromTmpdir() {
  const char* tmpdir = std::getenv("TMPDIR");
  if (!isAbsolute(tmpdir)) return {};
  const std::string folder = withoutTrailingSlashes(tmpdir);
  return isPrivateFolder(folder) && survivesTextConversion(folder) ? folder : std::string{};
}

std::string folderUnderRuntimeDirectory() {
  const char* runtimeDirectory = std::getenv("XDG_RUNTIME_DIR");
  if (!isAbsolute(runtimeDirectory)) return {};
  const std::string parent = withoutTrailingSlashes(runtimeDirectory);
  if (!isPrivateFolder(parent) || !survivesTextConversion(parent)) return {};
  return privateSubfolder(runtimeDirectory, "velmora");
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
