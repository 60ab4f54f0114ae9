// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "X11Probe.h"

#include "TestSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace testsupport {

// Opens the display that DISPLAY names. display_ is null when that fails, which only the
// destructor checks for; the methods of the derived classes need an open display.
DisplayConnection::DisplayConnection() : display_(XOpenDisplay(nullptr)) {}

DisplayConnection::~DisplayConnection() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

unsigned long X11Probe::root() const { return DefaultRootWindow(display_); }

// Looks only at whether the property is set on the root. An ActivationListener sets it too, so
// this is true while one lives.
bool X11Probe::hasWindowManager() const { return !longs(root(), "_NET_SUPPORTING_WM_CHECK", "WINDOW").empty(); }

std::vector<long> X11Probe::longs(unsigned long window, const char* property, const char* type) const {
  const Atom wanted = XInternAtom(display_, type, False);
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  // Reads at most 1024 items from the start of the property; longer lists are cut off there. When
  // the type differs, the call still succeeds but reports the real type and no items, hence the
  // check of actualType.
  if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 1024, False, wanted,
                         &actualType, &format, &count, &remaining, &data) == Success &&
      actualType == wanted && format == 32) {
    // Xlib hands out 32-bit items as an array of long, even where a long has 64 bits, so int would
    // be the wrong type to read them with.
    const auto* values = reinterpret_cast<const long*>(data);
    items.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

std::vector<std::string> X11Probe::atomNames(unsigned long window, const char* property) const {
  std::vector<std::string> names;
  for (long atom : longs(window, property, "ATOM")) {
    char* name = XGetAtomName(display_, static_cast<Atom>(atom));
    if (name == nullptr) continue;
    names.emplace_back(name);
    XFree(name);
  }
  return names;
}

unsigned long X11Probe::activeWindow() const {
  const std::vector<long> active = longs(root(), "_NET_ACTIVE_WINDOW", "WINDOW");
  return active.empty() ? 0 : static_cast<unsigned long>(active.front());
}

unsigned long X11Probe::selectionOwner(const char* selection) const {
  return XGetSelectionOwner(display_, XInternAtom(display_, selection, False));
}

// X may also answer with 0 (no focus) or 1 (the focus follows the pointer's root), neither of
// which is a program's window.
unsigned long X11Probe::inputFocus() const {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}

unsigned long X11Probe::focused() const { return hasWindowManager() ? activeWindow() : inputFocus(); }

bool X11Probe::isViewable(unsigned long window) const {
  XWindowAttributes attributes{};
  // IsViewable asks for more than being mapped: a mapped window inside an unmapped parent does not
  // count.
  return XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

std::optional<unsigned long> X11Probe::transientFor(unsigned long window) const {
  Window owner = 0;
  if (XGetTransientForHint(display_, window, &owner) == 0) return std::nullopt;
  return owner;
}

bool X11Probe::listedAsClient(unsigned long window) const {
  const std::vector<long> clients = longs(root(), "_NET_CLIENT_LIST", "WINDOW");
  return std::find(clients.begin(), clients.end(), static_cast<long>(window)) != clients.end();
}

// The property's type has the same name as the property. 0 is also the ICCCM's withdrawn state, so
// a window without the property and a withdrawn one read alike.
long X11Probe::wmState(unsigned long window) const {
  const std::vector<long> state = longs(window, "WM_STATE", "WM_STATE");
  return state.empty() ? 0 : state.front();
}

QRect X11Probe::frameOf(unsigned long window) const {
  Window current = window;
  // Climbs from the window to the ancestor whose parent is the root. Without a reparenting window
  // manager that is the window itself. The limit of eight levels bounds the climb.
  for (int depth = 0; depth < 8; ++depth) {
    Window rootWindow = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, current, &rootWindow, &parent, &children, &count) == 0) break;
    if (children != nullptr) XFree(children);
    if (parent == rootWindow || parent == 0) break;
    current = parent;
  }
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, current, &attributes);
  // The position is relative to the parent, here the root, and so is already in screen
  // coordinates. X leaves the border out of the size: a width of 100 with a border of 1 takes up
  // 102.
  return QRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
               attributes.height + 2 * attributes.border_width);
}

QRect X11Probe::clientAreaOf(unsigned long window) const {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display_, window, &attributes) == 0) return {};
  int x = 0;
  int y = 0;
  Window child = 0;
  // The position in `attributes` is relative to the parent, which may be a frame, so the window's
  // own corner is translated to the root instead.
  XTranslateCoordinates(display_, window, root(), 0, 0, &x, &y, &child);
  return QRect(x, y, attributes.width, attributes.height);
}

QRect X11Probe::screen() const {
  return QRect(0, 0, DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_)));
}

void X11Probe::minimise(unsigned long window) const {
  XIconifyWindow(display_, window, DefaultScreen(display_));
  // Without the flush the request could stay in Xlib's buffer. It does not wait for the window
  // manager to act, so a test has to poll for the new state.
  XFlush(display_);
}

void X11Probe::askToClose(unsigned long window) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server sends the event to the client that created the window. The
  // program decides what to do with it, so the window may still be there on return.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

void X11Probe::grabServer() const {
  XGrabServer(display_);
  // Waits until the server has handled the grab, so that it holds on return. It lasts until
  // ungrabServer() on this same object, or until the connection closes.
  XSync(display_, False);
}

void X11Probe::ungrabServer() const {
  XUngrabServer(display_);
  XSync(display_, False);
}

int X11Probe::mappedTopLevelsTitled(const char* caption) const {
  return static_cast<int>(mappedTopLevelWindowsTitled(caption).size());
}

std::vector<unsigned long> X11Probe::mappedTopLevelWindowsTitled(const char* caption) const {
  Window rootWindow = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // The children come in stacking order, lowest first, and the result keeps that order;
  // mappedDialogTitled() thus finds the lowest match.
  if (XQueryTree(display_, root(), &rootWindow, &parent, &children, &count) == 0) return {};
  std::vector<unsigned long> titled;
  for (unsigned int index = 0; index < count; ++index) {
    XWindowAttributes attributes{};
    char* name = nullptr;
    // XFetchName reads WM_NAME only, so a window titled just through _NET_WM_NAME is passed over.
    // `name` is allocated only when the call succeeds, and is freed inside the block for that
    // reason.
    if (XGetWindowAttributes(display_, children[index], &attributes) != 0 && attributes.map_state == IsViewable &&
        XFetchName(display_, children[index], &name) != 0) {
      if (std::string(name) == caption) titled.push_back(children[index]);
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return titled;
}

unsigned long X11Probe::mappedDialogTitled(const char* caption) const {
  for (const unsigned long window : mappedTopLevelWindowsTitled(caption)) {
    const std::vector<std::string> types = atomNames(window, "_NET_WM_WINDOW_TYPE");
    // The property may list several types, so the dialog type counts at any place in it.
    if (std::find(types.begin(), types.end(), "_NET_WM_WINDOW_TYPE_DIALOG") != types.end()) return window;
  }
  return 0;
}

void X11Probe::endProgramOf(unsigned long window) const {
  XKillClient(display_, window);
  XSync(display_, False);
}

long X11Probe::userTime(unsigned long window) const {
  const std::vector<long> time = longs(window, "_NET_WM_USER_TIME", "CARDINAL");
  return time.empty() ? 0 : time.front();
}

ActivationListener::ActivationListener() {
  const Window root = DefaultRootWindow(display_);
  // Never mapped: the window exists only to be named by the property below.
  check_ = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
  const Atom checkAtom = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
  // The window manager convention wants the property on the root and on the window it names, both
  // pointing to that window, so that a leftover on the root can be told from a running manager.
  for (const Window window : {root, Window(check_)})
    XChangeProperty(display_, window, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check_), 1);
  const Atom supported = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
  XChangeProperty(display_, root, XInternAtom(display_, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&supported), 1);
  // Activation requests are sent to the root for clients that select its substructure events.
  // Selecting the notify mask is enough to hear them, and unlike the redirect mask it is not
  // limited to one client.
  XSelectInput(display_, root, SubstructureNotifyMask);
  // Has the properties and the selection in force before the test goes on to start or prompt a
  // program.
  XSync(display_, False);
}

ActivationListener::~ActivationListener() {
  // The window's own copy of the property goes with the window. The base class closes the
  // connection only after this body, so display_ is still usable here.
  XDeleteProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False));
  XDestroyWindow(display_, check_);
}

std::optional<std::vector<long>> ActivationListener::activationRequestFor(unsigned long window) const {
  const Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
  std::optional<std::vector<long>> request;
  waitUntil([&] {
    // XNextEvent blocks on an empty queue; asking XPending first lets waitUntil() go on running
    // the Qt events and keep its timeout. Events that do not match are dropped, so a later call
    // cannot find them.
    while (XPending(display_) > 0) {
      XEvent event{};
      XNextEvent(display_, &event);
      if (event.type == ClientMessage && event.xclient.message_type == active && event.xclient.window == window)
        request = std::vector<long>(event.xclient.data.l, event.xclient.data.l + 3);
    }
    return request.has_value();
  });
  return request;
}

// The requests may still be in Xlib's buffer on return; clientBelow() syncs, and only then can
// other connections count on seeing the frame.
unsigned long HandMadeFrames::frame() const {
  const Window window = child(DefaultRootWindow(display_));
  XMapWindow(display_, window);
  return window;
}

unsigned long HandMadeFrames::clientBelow(unsigned long parent, int depth, const char* title, long state) const {
  const auto atom = [this](const char* name) { return XInternAtom(display_, name, False); };
  Window window = parent;
  // A depth of 2 makes a window in `parent` and another inside that one, and goes on with the
  // inner one; a depth of 0 puts the title and state on `parent` itself.
  for (int level = 0; level < depth; ++level) window = child(window);
  const std::string name(title);
  // Only _NET_WM_NAME is set, so mappedTopLevelWindowsTitled(), which goes by WM_NAME, does not
  // find this window. With format 8 the length is in bytes, not characters.
  XChangeProperty(display_, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size()));
  if (state >= 0) {
    // Format 32 takes an array of long here as well. The second item is the icon window, 0 for
    // none.
    const long items[2] = {state, 0};
    XChangeProperty(display_, window, atom("WM_STATE"), atom("WM_STATE"), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items), 2);
  }
  XSync(display_, False);
  return window;
}

unsigned long HandMadeFrames::child(unsigned long parent) const {
  const Window window = XCreateSimpleWindow(display_, parent, 0, 0, 100, 100, 0, 0, 0);
  XMapWindow(display_, window);
  return window;
}

}  // namespace testsupport
