// The tests' own look at the X display, over a connection of their own, to read back what
// the programs told the X server and the window manager. No Xlib in this header: it would
// clash with Qt's names in the tests.
#pragma once

#include <string>
#include <vector>

// Xlib's connection, as Xlib names it.
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): the name is Xlib's own

namespace testsupport {

class X11Probe {
public:
  X11Probe();
  ~X11Probe();
  X11Probe(const X11Probe&) = delete;
  X11Probe& operator=(const X11Probe&) = delete;

  unsigned long root() const;
  bool hasWindowManager() const;

  // The 32-bit items of `property` (of the type named `type`) on `window`; empty when unset.
  std::vector<long> longs(unsigned long window, const char* property, const char* type) const;
  // The names of the atoms in `property` (of type ATOM) on `window`.
  std::vector<std::string> atomNames(unsigned long window, const char* property) const;

  // Asks `window` to close as a window manager does when its close box is clicked: the
  // WM_DELETE_WINDOW message of WM_PROTOCOLS. Needs no window manager.
  void askToClose(unsigned long window) const;

protected:
  // The connection, for a test's own further looks.
  _XDisplay* display() const { return display_; }

private:
  _XDisplay* display_;
};

}  // namespace testsupport
