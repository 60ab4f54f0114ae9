// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The session's message bus, or none. Where the session names no bus, the message bus
// library starts one of its own at a program's first use (its "autolaunch"): a bus daemon
// that writes its address under the home and runs on after the program has ended. The
// toolkit's accessibility bridge and desktop settings and the browser engine all use the
// session bus through that library, so the program's own environment says which bus there is.
#include "RuntimeServices.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace runtime {

namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";

// An address of a kind that no bus library knows: it refuses to connect, at once, and
// starts nothing.
constexpr const char* kNoBus = "disabled:";

// The user's bus of a session without an address: a socket of the user's named "bus" in the
// session's run-time folder, where the bus library would look for it too.
std::string usersBusSocket() {
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  if (folder == nullptr || folder[0] != '/') return {};
  const std::string socket = std::string(folder) + "/bus";
  struct stat status {};
  if (::lstat(socket.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != ::getuid()) return {};
  return socket;
}

// `path` as the value of a bus address: every byte but letters, digits and "-_/.\*" as %XX.
std::string escapedForAddress(const std::string& path) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       std::string_view("-_/.\\*").find(c) != std::string_view::npos;
    if (plain) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0x0f];
    }
  }
  return escaped;
}

}  // namespace

void useTheSessionsBusOrNone() {
  const char* given = std::getenv(kAddressVariable);
  if (given != nullptr && *given != '\0') return;
  const std::string socket = usersBusSocket();
  const std::string address = socket.empty() ? std::string(kNoBus) : "unix:path=" + escapedForAddress(socket);
  ::setenv(kAddressVariable, address.c_str(), 1);
}

}  // namespace runtime
