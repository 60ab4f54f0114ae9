// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// A top-level window of another program on the display, opened by the platform tests'
// helper client for as long as the object lives.
#pragma once

#include <QProcess>
#include <QString>

namespace testsupport {

class OtherProgramWindow {
public:
  // `helper` is the helper client's program; the window is titled `title` (as _NET_WM_NAME
  // and WM_NAME, or only as WM_NAME in Latin-1).
  OtherProgramWindow(const QString& helper, const QString& title, bool wmNameOnly = false);
  ~OtherProgramWindow();
  OtherProgramWindow(const OtherProgramWindow&) = delete;
  OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

  // The window's X11 id once it is mapped; 0 when the helper could not open it.
  unsigned long id() const { return id_; }
  // Withdraws the window (as closing it does) and waits until the helper has.
  void withdraw();
  // Asks the window manager to iconify the window and waits until the helper has asked.
  void iconify();
  // Ends the helper at once.
  void end();

private:
  QString readLine();

  QProcess process_;
  unsigned long id_ = 0;
};

}  // namespace testsupport
