// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The family's windows found by their captions without an X display, over Unix sockets in
// the private temporary folder: "<folder>window-<caption's UTF-8 bytes in hex>". A request
// to come to the front is the line "front", or "front <token>" with the compositor's
// activation token for the user's click that asks for it.
#include "WindowChannel.h"

#include "modAPI.h"
#include "UnixSockets.h"
#include "WaylandActivation.h"

#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace windowchannel {

namespace {

// Above the 32 bits of every X11 window id.
constexpr std::uintptr_t kFirstHandle = std::uintptr_t{1} << 40;
constexpr char kToTheFront[] = "front";
// Longer than any token a compositor hands out (wlroots' and mutter's are a few dozen
// characters); a longer request is no request.
constexpr std::size_t kLongestRequest = 512;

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

// True when `handle` is one that find() gave.
bool isChannelHandle(std::uintptr_t handle) {
  return handle >= kFirstHandle && handle - kFirstHandle < captionsFound().size();
}

// With the token of the click that asks, the window asks the compositor to be activated for
// that click; without one, it asks as a program asks for itself.
void comeToTheFront(QWidget* window, const QByteArray& token) {
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  if (!waylandactivation::activate(window, token)) window->activateWindow();
}

// A token is printable and has no blanks.
bool isToken(const QByteArray& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 127; });
}

// The token of a request to come to the front, empty for one without; nothing when `line`
// is no such request.
std::optional<QByteArray> frontRequest(const QByteArray& line) {
  if (!line.endsWith('\n')) return std::nullopt;
  const QByteArray words = line.chopped(1);
  if (words == kToTheFront) return QByteArray();
  const QByteArray start = QByteArray(kToTheFront) + ' ';
  if (words.startsWith(start) && isToken(words.mid(start.size()))) return words.mid(start.size());
  return std::nullopt;
}

// Takes one connection: a request to come to the front brings the window there; a look
// whether it answers (a connection closed without a word) does nothing.
void answer(int listening, QWidget* window) {
  const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return;
  // The asker writes at once and closes, and one that only looks whether the window answers
  // closes without a word: the wait is that short, unless the asker is held up (a machine
  // under load), which a second covers.
  const timeval patience{1, 0};
  ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  char request[kLongestRequest + 1] = {};
  const ssize_t got = ::recv(connection, request, sizeof request, MSG_WAITALL);
  ::close(connection);
  if (got <= 0 || static_cast<std::size_t>(got) > kLongestRequest) return;
  if (const auto token = frontRequest(QByteArray(request, got))) comeToTheFront(window, *token);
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

bool bringToFront(std::uintptr_t handle) {
  if (!isChannelHandle(handle)) return false;
  // Asked for before the window is: it waits only a moment for the request.
  QByteArray request = kToTheFront;
  if (const QByteArray token = waylandactivation::tokenForTheLatestInput(); isToken(token)) request += ' ' + token;
  request += '\n';
  const int connection = connectTo(captionsFound()[handle - kFirstHandle]);
  if (connection < 0) return false;
  const bool sent = ::send(connection, request.constData(), static_cast<std::size_t>(request.size()), MSG_NOSIGNAL) == request.size();
  ::close(connection);
  return sent;
}

}  // namespace windowchannel
