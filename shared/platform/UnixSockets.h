// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Addresses of and connections to local (Unix domain) stream sockets named by a path. Only
// the layer includes this header.
#pragma once

#include <sys/un.h>

#include <cstddef>
#include <optional>
#include <string>

namespace unixsockets {

// The longest path a socket's address holds.
constexpr std::size_t kLongestPath = sizeof(sockaddr_un::sun_path) - 1;

// The address of the socket at `path`; none when the path is empty or longer than
// kLongestPath.
std::optional<sockaddr_un> addressOf(const std::string& path);

// A connection to the socket at `address` (closed on exec); -1 when none is accepted.
int connectTo(const sockaddr_un& address);

}  // namespace unixsockets
