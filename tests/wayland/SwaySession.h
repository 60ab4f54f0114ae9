// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// A Wayland session without X for a test: sway on its headless backend, without XWayland,
// with a private run-time folder, a virtual pointer that sway's own commands move and click,
// a virtual keyboard, and its window tree read back over sway's IPC.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace testsupport {

// One application window in sway's tree.
struct SwayView {
  QString title;
  qint64 processId = 0;
  bool focused = false;
  bool urgent = false;
  QPoint contentTopLeft;  // the window's own area, in the layout's pixels
  // With sway's title bar: placed as it stays (a window is first shown without one, until it
  // has agreed on its decorations with sway, and then moved down under it).
  bool titled = false;
};

class SwaySession {
public:
  // Starts sway (as the user "nobody" when the test runs as root: sway refuses to run as
  // root) and the virtual pointer and keyboard, and waits until the seat offers both.
  SwaySession();
  ~SwaySession();
  SwaySession(const SwaySession&) = delete;
  SwaySession& operator=(const SwaySession&) = delete;

  // Empty when the session runs; else what went wrong.
  const QString& failure() const { return failure_; }

  // The environment for a client: this process's, with the session's display and no X
  // display or platform of its own.
  QProcessEnvironment clientEnvironment() const;

  // sway's version as major * 100 + minor (1.10 is 110).
  int version() const;

  // Runs a sway command; true when sway says it succeeded.
  bool command(const QString& command) const;

  // The application windows, the floating ones in their stacking order (topmost last).
  std::vector<SwayView> views() const;
  std::optional<SwayView> view(const QString& title) const;
  int count(const QString& title) const;
  // The title of the topmost floating window; empty when there is none.
  QString topmostFloating() const;

  // A click of the first button at `place` (layout pixels), through sway's seat; false when
  // sway refused it.
  bool click(const QPoint& place) const;

  // A press and release of the key of evdev code `code` through the seat's keyboard, to the
  // window with the keyboard focus; false when the keyboard did not answer.
  bool pressKey(int code);

private:
  QByteArray swaymsg(const QStringList& arguments) const;
  QJsonObject tree() const;
  bool start();
  bool startVirtualInput();

  QTemporaryDir folder_;
  QString socket_;
  QString ipcSocket_;
  QProcess sway_;
  QProcess input_;
  QByteArray inputSaid_;
  QString failure_;
};

}  // namespace testsupport
