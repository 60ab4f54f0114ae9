// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Whether a session without X has a Wayland display to run on (its compositor's socket), and
// whether the program runs on it.
#include "RuntimeServices.h"
#include "UnixSockets.h"
#include "WaylandActivation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLatin1String>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

namespace waylandactivation {

namespace {

// Activates a window with a token once its native window is first exposed. It watches that
// window, not the widget: a watch installed on the widget while the widget's show is handed
// round would keep other watchers of that show from seeing it.
class ActivationOnceExposed : public QObject {
public:
  ActivationOnceExposed(QWidget* window, const QByteArray& token) : QObject(window), window_(window), token_(token) {
    window->windowHandle()->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      // The exposure paints the window and hands its picture over: the request comes after.
      QTimer::singleShot(0, this, [this] {
        if (!activate(window_, token_)) window_->activateWindow();
        deleteLater();
      });
    }
    return false;
  }

private:
  QWidget* window_;
  QByteArray token_;
};

}  // namespace

bool runsOnWayland() {
  return qGuiApp != nullptr && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void activateOnceOnTheScreen(QWidget* window, const QByteArray& token) {
  if (window->windowHandle() == nullptr) window->activateWindow();
  else new ActivationOnceExposed(window, token);
}

}  // namespace waylandactivation
