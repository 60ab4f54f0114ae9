// Whether a session without X has a Wayland display to run on: its compositor's socket.
#include "RuntimeServices.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace runtime {

namespace {

// The socket's path, as the Wayland client library finds it; empty when there is none.
std::string waylandSocketPath() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') name = "wayland-0";
  if (name[0] == '/') return name;
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  if (folder == nullptr || folder[0] != '/') return {};
  return std::string(folder) + "/" + name;
}

}  // namespace

std::string reachableWaylandSocket() {
  const std::string path = waylandSocketPath();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return {};
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) return {};
  const bool reached = ::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(connection);
  return reached ? path : std::string{};
}

}  // namespace runtime
