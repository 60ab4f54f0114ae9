// FindWindowA and SetForegroundWindow over a connection of our own to the X display, so
// that they see every program's windows whatever Qt is doing with its own connection.
#include "modAPI.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace modAPI {

namespace {

// ICCCM WM_STATE values.
constexpr long kWithdrawnState = 0;
// How far below a window manager's frame the client window may sit.
constexpr int kFrameDepth = 4;
// _NET_ACTIVE_WINDOW source indication: a pager or similar tool acting for the user.
constexpr long kSourcePager = 2;

// A window can vanish at any moment while we look at it; its BadWindow must never end
// the program.
int ignoreXError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

class XConnection {
public:
  XConnection() : previousHandler_(XSetErrorHandler(ignoreXError)), display_(XOpenDisplay(nullptr)) {}
  ~XConnection() {
    if (display_ != nullptr) XCloseDisplay(display_);
    XSetErrorHandler(previousHandler_);
  }
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  Display* display() const { return display_; }
  Window root() const { return DefaultRootWindow(display_); }
  Atom atom(const char* name) const { return XInternAtom(display_, name, False); }

private:
  XErrorHandler previousHandler_;
  Display* display_;
};

// Frees what Xlib hands out.
template <typename T>
struct XFreeing {
  T* data = nullptr;
  ~XFreeing() {
    if (data != nullptr) XFree(data);
  }
};

// The children of `window`, bottom of the stacking order first.
std::vector<Window> childrenOf(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  XFreeing<Window> children;
  unsigned int count = 0;
  if (XQueryTree(display, window, &root, &parent, &children.data, &count) == 0) return {};
  return std::vector<Window>(children.data, children.data + count);
}

std::optional<Window> parentOf(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  XFreeing<Window> children;
  unsigned int count = 0;
  if (XQueryTree(display, window, &root, &parent, &children.data, &count) == 0) return std::nullopt;
  return parent;
}

// The 32-bit items of property `property` of type `type`, or nothing when it is not set.
std::optional<std::vector<long>> longProperty(Display* display, Window window, Atom property, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  XFreeing<unsigned char> data;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count,
                         &remaining, &data.data) != Success)
    return std::nullopt;
  if (data.data == nullptr || actualType != type || format != 32) return std::nullopt;
  const auto* items = reinterpret_cast<const long*>(data.data);
  return std::vector<long>(items, items + count);
}

std::optional<std::string> byteProperty(Display* display, Window window, Atom property, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  XFreeing<unsigned char> data;
  if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count,
                         &remaining, &data.data) != Success)
    return std::nullopt;
  if (data.data == nullptr || actualType != type || format != 8) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(data.data), count);
}

// WM_NAME in whatever encoding it was set, as UTF-8.
std::string legacyName(Display* display, Window window) {
  XTextProperty name{};
  if (XGetWMName(display, window, &name) == 0 || name.value == nullptr) return {};
  std::string result;
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(display, &name, &list, &count) >= Success && list != nullptr) {
    if (count > 0 && list[0] != nullptr) result = list[0];
    XFreeStringList(list);
  }
  XFree(name.value);
  return result;
}

std::string titleOf(const XConnection& x, Window window) {
  if (auto name = byteProperty(x.display(), window, x.atom("_NET_WM_NAME"), x.atom("UTF8_STRING")))
    return *name;
  return legacyName(x.display(), window);
}

std::optional<long> wmStateOf(const XConnection& x, Window window) {
  const Atom wmState = x.atom("WM_STATE");
  auto state = longProperty(x.display(), window, wmState, wmState);
  if (!state || state->empty()) return std::nullopt;
  return state->front();
}

bool isViewable(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// The client window of a child of the root: the window itself or, under a window manager
// that reparents, the window carrying WM_STATE below its frame (searched breadth first).
std::optional<Window> managedClientOf(const XConnection& x, Window topLevel) {
  std::deque<std::pair<Window, int>> queue{{topLevel, 0}};
  while (!queue.empty()) {
    const auto [window, depth] = queue.front();
    queue.pop_front();
    if (wmStateOf(x, window)) return window;
    if (depth == kFrameDepth) continue;
    for (Window child : childrenOf(x.display(), window)) queue.emplace_back(child, depth + 1);
  }
  return std::nullopt;
}

// The client window that a user sees as open for this child of the root, if any. A
// managed client counts while it is normal or iconic (not withdrawn, that is closed); an
// unmanaged one (no window manager) while it is mapped.
std::optional<Window> openClientOf(const XConnection& x, Window topLevel) {
  if (auto client = managedClientOf(x, topLevel)) {
    if (wmStateOf(x, *client).value_or(kWithdrawnState) == kWithdrawnState) return std::nullopt;
    return client;
  }
  if (!isViewable(x.display(), topLevel)) return std::nullopt;
  return topLevel;
}

// A window manager that says (and still is there to say) it handles _NET_ACTIVE_WINDOW.
bool managerSupportsActiveWindow(const XConnection& x) {
  const Atom check = x.atom("_NET_SUPPORTING_WM_CHECK");
  auto manager = longProperty(x.display(), x.root(), check, XA_WINDOW);
  if (!manager || manager->empty()) return false;
  const auto managerWindow = static_cast<Window>(manager->front());
  auto own = longProperty(x.display(), managerWindow, check, XA_WINDOW);
  if (!own || own->empty() || static_cast<Window>(own->front()) != managerWindow) return false;
  auto supported = longProperty(x.display(), x.root(), x.atom("_NET_SUPPORTED"), XA_ATOM);
  if (!supported) return false;
  const auto activeWindow = static_cast<long>(x.atom("_NET_ACTIVE_WINDOW"));
  for (long atom : *supported)
    if (atom == activeWindow) return true;
  return false;
}

void askManagerToActivate(const XConnection& x, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = x.atom("_NET_ACTIVE_WINDOW");
  event.xclient.format = 32;
  event.xclient.data.l[0] = kSourcePager;
  event.xclient.data.l[1] = CurrentTime;
  event.xclient.data.l[2] = 0;
  XSendEvent(x.display(), x.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// The child of the root that holds `window` (its frame under a window manager).
Window topLevelOf(const XConnection& x, Window window) {
  Window current = window;
  for (int depth = 0; depth <= kFrameDepth; ++depth) {
    auto parent = parentOf(x.display(), current);
    if (!parent || *parent == x.root() || *parent == None) break;
    current = *parent;
  }
  return current;
}

void raiseAndFocus(const XConnection& x, Window window) {
  XRaiseWindow(x.display(), topLevelOf(x, window));
  if (isViewable(x.display(), window)) XSetInputFocus(x.display(), window, RevertToParent, CurrentTime);
}

bool windowExists(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0;
}

}  // namespace

HWND FindWindowA(const char* className, const char* windowName) {
  if (className != nullptr || windowName == nullptr) return 0;
  XConnection x;
  if (x.display() == nullptr) return 0;
  const std::vector<Window> topLevels = childrenOf(x.display(), x.root());
  // The topmost window first, as the user sees them.
  for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it) {
    const auto client = openClientOf(x, *it);
    if (client && titleOf(x, *client) == windowName) return static_cast<HWND>(*client);
  }
  return 0;
}

bool SetForegroundWindow(HWND window) {
  if (window == 0) return false;
  XConnection x;
  if (x.display() == nullptr) return false;
  const auto target = static_cast<Window>(window);
  if (!windowExists(x.display(), target)) return false;
  if (managerSupportsActiveWindow(x)) askManagerToActivate(x, target);
  else raiseAndFocus(x, target);
  XSync(x.display(), False);
  return true;
}

}  // namespace modAPI
