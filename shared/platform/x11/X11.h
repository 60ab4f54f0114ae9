// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The X11 part of the layer, inside: what its files share. Only the X11 files include
// this header; nothing above the layer sees Xlib.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace x11 {

// Xlib errors of the requests made on `display` while this lives (a window gone meanwhile)
// are passed over, and the code of the first one is kept; errors of the program's other
// connections still reach the handler that was in force before. That handler comes back at
// the end, once the server has answered every request made meanwhile (XSync), so that no
// late error of these requests reaches it. For the GUI thread only; scopes nest.
class PassingOverErrors {
public:
  explicit PassingOverErrors(Display* display);
  ~PassingOverErrors();
  PassingOverErrors(const PassingOverErrors&) = delete;
  PassingOverErrors& operator=(const PassingOverErrors&) = delete;

  // The code of the first error passed over (Success when none), once the server has
  // answered every request made so far.
  unsigned char errorCode() const;

private:
  static int passOverOrHandOn(Display* display, XErrorEvent* error);

  Display* display_;
  XErrorHandler previous_;
  PassingOverErrors* outer_;
  mutable unsigned char errorCode_ = Success;
};

// Frees what Xlib hands out.
template <typename T>
struct XFreeing {
  T* data = nullptr;
  XFreeing() = default;
  XFreeing(const XFreeing&) = delete;
  XFreeing& operator=(const XFreeing&) = delete;
  ~XFreeing() {
    if (data != nullptr) XFree(data);
  }
};

// Qt's own connection to the display, or null when the program does not run on X11.
Display* applicationDisplay();

// The program's second connection to the display, opened at the first call and kept to the
// end of the program, for looking at other programs' windows whatever Qt is doing with its
// own; null when the display cannot be opened (then tried again at the next call). For the
// GUI thread only.
Display* lookoutDisplay();

// The atom of `name` on `display`, asked of the server once per connection and name.
Atom atom(Display* display, const char* name);

// The 32-bit items of `property` of type `type` on `window`; nothing when it is not set
// (or of another type or format).
std::optional<std::vector<long>> longProperty(Display* display, Window window, const char* property, Atom type);

// A property as the server holds it: its type, its format (8, 16 or 32 bits an item) and its
// items' bytes as they came (32-bit items four bytes each).
struct PropertyValue {
  Atom type = None;
  int format = 0;
  std::string bytes;
};

// Requests about many windows, sent together and answered later: a batch costs one round
// trip to the server however many windows it asks about, where Xlib's calls wait for each
// answer in turn. Ask everything first, then take the answers, each at most once, in any
// order; answers never taken are discarded. A window gone meanwhile answers nothing (no
// property, no children, not viewable); no error reaches the program's error handler.
class Requests {
public:
  using Ticket = std::size_t;

  explicit Requests(Display* display);
  ~Requests();
  Requests(const Requests&) = delete;
  Requests& operator=(const Requests&) = delete;

  // The first 16 KiB of `property`, of type `type` (AnyPropertyType for any).
  Ticket askProperty(Window window, Atom property, Atom type);
  Ticket askChildren(Window window);
  Ticket askViewable(Window window);

  // Nothing when the property is not set, or is of another type than the one asked for.
  std::optional<PropertyValue> property(Ticket ticket);
  // Bottom of the stacking order first.
  std::vector<Window> children(Ticket ticket);
  bool viewable(Ticket ticket);

private:
  struct Asked {
    unsigned int sequence;
    Atom type;  // of a property asked for
    bool taken;
  };

  Ticket ask(unsigned int sequence, Atom type = None);
  unsigned int take(Ticket ticket);

  xcb_connection_t* connection_;
  std::vector<Asked> asked_;
};

// The 32-bit items of a property as numbers.
std::vector<long> longItems(const PropertyValue& value);

// True when a window manager runs (its check window names itself, so it has not gone
// meanwhile) and says it supports the hint or message `name`.
bool managerSupports(Display* display, const char* name);

// Sends the window manager a client message of `type` about `window`, as the EWMH asks.
void sendToManager(Display* display, Window window, const char* type, const std::vector<long>& data);

// Asks the window manager to bring `window` to the front and activate it, as a pager or a
// taskbar does for the user, at `time`: the X server's time of the user's action that asks
// for it, or CurrentTime when none is known. A manager that weighs requests against the
// user's latest action in another window gives way to a request with a later time.
void askManagerToActivate(Display* display, Window window, Time time = CurrentTime);

// The X server's time of the user's latest click or key press in one of this program's
// windows, as Qt tells the window manager (_NET_WM_USER_TIME); CurrentTime when there was
// none or the program does not run on X11.
Time latestUserTime();

// The X server's time now, as the server stamps a property change on a window of the
// connection's own (one round trip).
Time serverTimeNow(Display* display);

}  // namespace x11
