// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The tests' own look at the X display, over a connection of their own, to read back what
// the programs told the X server and the window manager, and to act on the display as the
// desktop would. The one place where the tests call Xlib; no Xlib in this header: it would
// clash with Qt's names in the tests.
#pragma once

#include <QRect>

#include <optional>
#include <string>
#include <vector>

// Xlib's connection, as Xlib names it.
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): the name is Xlib's own

namespace testsupport {

// A connection of the test's own to the display, open for as long as the object lives.
class DisplayConnection {
public:
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;

protected:
  DisplayConnection();
  ~DisplayConnection();

  _XDisplay* display_;
};

class X11Probe : private DisplayConnection {
public:
  unsigned long root() const;
  bool hasWindowManager() const;

  // The 32-bit items of `property` (of the type named `type`) on `window`; empty when unset.
  std::vector<long> longs(unsigned long window, const char* property, const char* type) const;
  // The names of the atoms in `property` (of type ATOM) on `window`.
  std::vector<std::string> atomNames(unsigned long window, const char* property) const;
  // The X server's time of the user's last click or key press in `window`, as the toolkit
  // told it (_NET_WM_USER_TIME); 0 when unset.
  long userTime(unsigned long window) const;

  // The window manager's active window (_NET_ACTIVE_WINDOW); 0 when none.
  unsigned long activeWindow() const;
  // The window that has the X input focus.
  unsigned long inputFocus() const;
  // The window that owns the selection `selection` ("CLIPBOARD", say); 0 when none.
  unsigned long selectionOwner(const char* selection) const;
  // The window that has the focus: the active window under a window manager, else the
  // input focus.
  unsigned long focused() const;
  bool isViewable(unsigned long window) const;
  // The window that `window` is transient for, when it is transient for one.
  std::optional<unsigned long> transientFor(unsigned long window) const;
  // Whether the window manager lists `window` among its clients (_NET_CLIENT_LIST), as
  // taskbars and Alt+Tab read it.
  bool listedAsClient(unsigned long window) const;
  // The ICCCM state of `window` (1 normal, 3 iconic); 0 when unset.
  long wmState(unsigned long window) const;
  // The window's frame (the child of the root holding it) on the screen.
  QRect frameOf(unsigned long window) const;
  // The window itself (its client area, without a frame) on the screen.
  QRect clientAreaOf(unsigned long window) const;
  QRect screen() const;

  // The windows titled `caption` among the mapped children of the root (on a display
  // without a window manager, the programs' own windows).
  int mappedTopLevelsTitled(const char* caption) const;
  // The same windows themselves.
  std::vector<unsigned long> mappedTopLevelWindowsTitled(const char* caption) const;
  // The first of them that says it is a dialog (_NET_WM_WINDOW_TYPE_DIALOG), as a message box
  // does; 0 when none does.
  unsigned long mappedDialogTitled(const char* caption) const;

  // As a taskbar's minimise would.
  void minimise(unsigned long window) const;
  // Ends the connection of the program that made `window`, and the program with it.
  void endProgramOf(unsigned long window) const;
  // Asks the window's program to close it (WM_DELETE_WINDOW), as a close box does.
  void askToClose(unsigned long window) const;
  // While the server is grabbed, it serves this connection only: no other program can open
  // a window. Nothing in the grabbing process may wait on the display meanwhile.
  void grabServer() const;
  void ungrabServer() const;
};

// A window manager as far as a request to activate a window goes, on a display without one:
// it says it supports _NET_ACTIVE_WINDOW and hears the requests, on a connection of its own,
// for as long as the object lives.
class ActivationListener : private DisplayConnection {
public:
  ActivationListener();
  ~ActivationListener();

  // The first three items of the first request to activate `window` that arrives (source
  // indication, timestamp, the requester's active window); none within the tests' wait.
  std::optional<std::vector<long>> activationRequestFor(unsigned long window) const;

private:
  unsigned long check_ = 0;
};

// Frames as a window manager that reparents, but keeps no client list, would make them: a
// mapped child of the root and, some levels below it, the client window with WM_STATE and
// the title. Made on a connection of the test's own, for as long as the object lives.
class HandMadeFrames : private DisplayConnection {
public:
  unsigned long frame() const;
  // A chain of `depth` windows below `parent`, the last one titled `title` in the ICCCM state
  // `state` (none when negative).
  unsigned long clientBelow(unsigned long parent, int depth, const char* title, long state) const;

private:
  unsigned long child(unsigned long parent) const;
};

}  // namespace testsupport
