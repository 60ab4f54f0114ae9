// Whether a session without X has a Wayland display to run on: its compositor's socket.
#include "RuntimeServices.h"
#include "UnixSockets.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace runtime {

namespace {

// The socket's path, as the Wayland client library finds it; empty when there is none.
std::string waylandSocketPath() {
  const std::string name = waylandDisplayName();
  if (name[0] == '/') return name;
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  if (folder == nullptr || folder[0] != '/') return {};
  return std::string(folder) + "/" + name;
}

}  // namespace

std::string waylandDisplayName() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return name != nullptr && *name != '\0' ? name : "wayland-0";
}

std::string reachableWaylandSocket() {
  const std::string path = waylandSocketPath();
  const auto address = unixsockets::addressOf(path);
  if (!address) return {};
  const int connection = unixsockets::connectTo(*address);
  if (connection < 0) return {};
  ::close(connection);
  return path;
}

}  // namespace runtime
