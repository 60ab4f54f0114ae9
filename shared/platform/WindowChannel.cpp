// The family's windows found by their captions without an X display, over Unix sockets in
// the private temporary folder: "<folder>window-<caption's UTF-8 bytes in hex>".
#include "WindowChannel.h"

#include "modAPI.h"
#include "UnixSockets.h"

#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace windowchannel {

namespace {

// Above the 32 bits of every X11 window id.
constexpr std::uintptr_t kFirstHandle = std::uintptr_t{1} << 40;
constexpr char kToTheFront[] = "front\n";

std::string socketName(const std::string& caption) {
  std::string name = "window-";
  constexpr char kDigits[] = "0123456789abcdef";
  for (unsigned char byte : caption) {
    name += kDigits[byte >> 4];
    name += kDigits[byte & 15];
  }
  return name;
}

// The folder as "/proc/self/fd/<descriptor>/", for a folder whose own path leaves no room
// for a socket's name in a socket's address: the descriptor, opened once and kept, stands
// for the folder itself.
std::string shortPathTo(const std::string& folder) {
  static std::string opened;
  static int descriptor = -1;
  if (folder != opened) {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    opened = descriptor >= 0 ? folder : std::string{};
    if (descriptor < 0) return {};
  }
  return "/proc/self/fd/" + std::to_string(descriptor) + "/";
}

std::optional<sockaddr_un> addressFor(const std::string& caption) {
  char folder[4096];
  const unsigned long length = modAPI::GetTempPathA(sizeof folder, folder);
  if (length == 0 || length >= sizeof folder) return std::nullopt;
  const std::string name = socketName(caption);
  std::string path = std::string(folder, length) + name;
  if (path.size() > unixsockets::kLongestPath) {
    const std::string shortFolder = shortPathTo(std::string(folder, length));
    if (shortFolder.empty()) return std::nullopt;
    path = shortFolder + name;
  }
  return unixsockets::addressOf(path);
}

// A connection to the window answering to `caption`; -1 when none answers.
int connectTo(const std::string& caption) {
  const auto address = addressFor(caption);
  return address ? unixsockets::connectTo(*address) : -1;
}

// The captions that find() gave handles for, by handle.
std::vector<std::string>& captionsFound() {
  static std::vector<std::string> captions;
  return captions;
}

void comeToTheFront(QWidget* window) {
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

// Takes one connection: a request to come to the front brings the window there; a look
// whether it answers (a connection closed without a word) does nothing.
void answer(int listening, QWidget* window) {
  const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return;
  // The asker writes at once and closes: a tenth of a second is plenty.
  const timeval patience{0, 100'000};
  ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  char request[sizeof kToTheFront] = {};
  const ssize_t got = ::recv(connection, request, sizeof request - 1, MSG_WAITALL);
  ::close(connection);
  if (got == static_cast<ssize_t>(std::strlen(kToTheFront)) && std::strcmp(request, kToTheFront) == 0)
    comeToTheFront(window);
}

}  // namespace

void answerToCaption(QWidget* window) {
  const std::string caption = window->windowTitle().toStdString();
  const auto address = addressFor(caption);
  if (!address) return;
  // A socket left by a copy that ended answers nobody: it is replaced. One that answers
  // belongs to a running copy, which keeps it.
  if (const int running = connectTo(caption); running >= 0) {
    ::close(running);
    return;
  }
  ::unlink(address->sun_path);
  const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listening < 0) return;
  if (::bind(listening, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
      ::listen(listening, 8) != 0) {
    ::close(listening);
    return;
  }
  auto* notifier = new QSocketNotifier(listening, QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [listening, window] { answer(listening, window); });
  const std::string path = address->sun_path;
  QObject::connect(notifier, &QObject::destroyed, [listening, path] {
    ::close(listening);
    ::unlink(path.c_str());
  });
}

std::uintptr_t find(const char* caption) {
  const int connection = connectTo(caption);
  if (connection < 0) return 0;
  ::close(connection);
  std::vector<std::string>& captions = captionsFound();
  for (std::size_t index = 0; index < captions.size(); ++index)
    if (captions[index] == caption) return kFirstHandle + index;
  captions.emplace_back(caption);
  return kFirstHandle + captions.size() - 1;
}

bool isChannelHandle(std::uintptr_t handle) {
  return handle >= kFirstHandle && handle - kFirstHandle < captionsFound().size();
}

bool bringToFront(std::uintptr_t handle) {
  if (!isChannelHandle(handle)) return false;
  const int connection = connectTo(captionsFound()[handle - kFirstHandle]);
  if (connection < 0) return false;
  const auto length = static_cast<ssize_t>(std::strlen(kToTheFront));
  const bool sent = ::send(connection, kToTheFront, static_cast<std::size_t>(length), MSG_NOSIGNAL) == length;
  ::close(connection);
  return sent;
}

}  // namespace windowchannel
