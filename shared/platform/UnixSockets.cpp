// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "UnixSockets.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace unixsockets {

std::optional<sockaddr_un> addressOf(const std::string& path) {
  if (path.empty() || path.size() > kLongestPath) return std::nullopt;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The copy takes the terminating null along: on Linux a path of the longest accepted length, 107
  // bytes, fills all 108 of sun_path.
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

int connectTo(const sockaddr_un& address) {
  const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) return -1;
  // The full structure size suits a path of any length, since the null after it ends the name.
  if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(connection);
    return -1;
  }
  // From here the caller owns the descriptor and must close it.
  return connection;
}

}  // namespace unixsockets
