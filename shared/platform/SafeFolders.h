// The rule by which the layer trusts a place in the file system: nobody but the user and
// root can have put there, or swapped, what lies there. Inside the layer only.
#pragma once

#include <string>

struct stat;

namespace safefolders {

// True when the file or folder of `status` belongs to the user or to root.
bool isOwnedByUsOrRoot(const struct stat& status);

// True when a group or other users may write the file or folder of `status`.
bool othersMayWrite(const struct stat& status);

// Every folder on the way to `path` ("/", "/a", "/a/b" ... without `path` itself) is a real
// folder (no symbolic link) of root or of the user that no group or other user may write,
// unless it is sticky and so lets nobody rename or remove an entry of another's: nobody else
// can put another folder in the place of any of them. A path with "." or ".." among its
// names is refused rather than resolved.
bool foldersAboveAreSafe(const std::string& path);

}  // namespace safefolders
