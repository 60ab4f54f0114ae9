// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The rule by which the layer trusts a place in the file system: nobody but the user and
// root can have put there, or swapped, what lies there. Inside the layer only.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

struct stat;

namespace safefolders {

// True when the file or folder of `status` belongs to the user or to root.
bool isOwnedByUsOrRoot(const struct stat& status);

// True when a group or other users may write the file or folder of `status`.
bool othersMayWrite(const struct stat& status);

// The place in the file system that breaks the rule, and how, for a message that names it.
struct Unsafe {
  enum class Reason {
    notAPlainPath,    // relative, or with "." or ".." among its names
    cannotBeExamined, // nothing there, or no permission to look
    symbolicLink,
    wrongKind,        // a folder where a file should be, or anything else but a folder above
    otherOwner,       // neither the user's nor root's
    othersMayWrite,   // its group or other users may write to it
  };
  enum class Place {
    theFile,
    itsFolder,     // the folder that holds the file
    aFolderAbove,
  };
  std::string place;  // the file or folder
  Place where;
  Reason reason;
  mode_t mode = 0;    // its permission bits (with set-id and sticky bits)
  uid_t owner = 0;
};

// Every folder on the way to `path` ("/", "/a", "/a/b" ... without `path` itself) is a real
// folder (no symbolic link) of root or of the user that no group or other user may write,
// unless it is sticky and so lets nobody rename or remove an entry of another's: nobody else
// can put another folder in the place of any of them. A path with "." or ".." among its
// names is refused rather than resolved.
bool foldersAboveAreSafe(const std::string& path);

// The first folder from "/" down that breaks the rule of foldersAboveAreSafe; none when
// every folder keeps it.
std::optional<Unsafe> firstUnsafeFolderAbove(const std::string& path);

// Why the file open as `fd`, which was opened at the absolute `path` without following a
// symbolic link, may not be run as the program's own code; none when nobody but the user and
// root can have put it there or changed it: it is a regular file of the user's or root's
// that no group or other user may write, the folder holding it is one of theirs that no
// group or other user may write, sticky or not (nobody else may add a file or folder beside
// it), and the folders above that one keep the rule of foldersAboveAreSafe. The open file
// itself is examined, so nothing put at `path` since counts.
std::optional<Unsafe> whyCodeIsUnsafe(int fd, const std::string& path);

}  // namespace safefolders
