// FindWindowA and SetForegroundWindow over the layer's lookout connection to the X display,
// so that they see every program's windows whatever Qt is doing with its own connection.
#include "X11.h"
#include "modAPI.h"

#include <X11/Xutil.h>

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

// The children of `window`, bottom of the stacking order first.
std::vector<Window> childrenOf(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  x11::XFreeing<Window> children;
  unsigned int count = 0;
  if (XQueryTree(display, window, &root, &parent, &children.data, &count) == 0) return {};
  return std::vector<Window>(children.data, children.data + count);
}

std::optional<Window> parentOf(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  x11::XFreeing<Window> children;
  unsigned int count = 0;
  if (XQueryTree(display, window, &root, &parent, &children.data, &count) == 0) return std::nullopt;
  return parent;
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

std::string titleOf(Display* display, Window window) {
  if (auto name = x11::byteProperty(display, window, "_NET_WM_NAME", x11::atom(display, "UTF8_STRING")))
    return *name;
  return legacyName(display, window);
}

std::optional<long> wmStateOf(Display* display, Window window) {
  auto state = x11::longProperty(display, window, "WM_STATE", x11::atom(display, "WM_STATE"));
  if (!state || state->empty()) return std::nullopt;
  return state->front();
}

bool isOpenClient(Display* display, Window client) {
  return wmStateOf(display, client).value_or(kWithdrawnState) != kWithdrawnState;
}

bool isViewable(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// The client window of a child of the root: the window itself or, under a window manager
// that reparents, the window carrying WM_STATE below its frame (searched breadth first).
std::optional<Window> managedClientOf(Display* display, Window topLevel) {
  std::deque<std::pair<Window, int>> queue{{topLevel, 0}};
  while (!queue.empty()) {
    const auto [window, depth] = queue.front();
    queue.pop_front();
    if (wmStateOf(display, window)) return window;
    if (depth == kFrameDepth) continue;
    for (Window child : childrenOf(display, window)) queue.emplace_back(child, depth + 1);
  }
  return std::nullopt;
}

// The client window that a user sees as open for this child of the root, if any. A
// managed client counts while it is normal or iconic (not withdrawn, that is closed); an
// unmanaged one (no window manager) while it is mapped.
std::optional<Window> openClientOf(Display* display, Window topLevel) {
  if (auto client = managedClientOf(display, topLevel)) {
    if (!isOpenClient(display, *client)) return std::nullopt;
    return client;
  }
  if (!isViewable(display, topLevel)) return std::nullopt;
  return topLevel;
}

// The window manager's own list of the client windows it manages, topmost first; nothing
// when no window manager keeps one.
std::optional<std::vector<Window>> managedClients(Display* display) {
  for (const char* list : {"_NET_CLIENT_LIST_STACKING", "_NET_CLIENT_LIST"}) {
    if (!x11::managerSupports(display, list)) continue;
    const auto clients = x11::longProperty(display, DefaultRootWindow(display), list, XA_WINDOW);
    if (!clients) continue;
    return std::vector<Window>(clients->rbegin(), clients->rend());
  }
  return std::nullopt;
}

// Every child of the root and the tree below it, for a display without a window manager.
HWND findByWalkingTheTree(Display* display, const char* windowName) {
  const std::vector<Window> topLevels = childrenOf(display, DefaultRootWindow(display));
  // The topmost window first, as the user sees them.
  for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it) {
    const auto client = openClientOf(display, *it);
    if (client && titleOf(display, *client) == windowName) return static_cast<HWND>(*client);
  }
  return 0;
}

HWND findAmong(Display* display, const std::vector<Window>& clients, const char* windowName) {
  for (Window client : clients)
    if (titleOf(display, client) == windowName && isOpenClient(display, client)) return static_cast<HWND>(client);
  return 0;
}

// The child of the root that holds `window` (its frame under a window manager).
Window topLevelOf(Display* display, Window window) {
  const Window root = DefaultRootWindow(display);
  Window current = window;
  for (int depth = 0; depth <= kFrameDepth; ++depth) {
    auto parent = parentOf(display, current);
    if (!parent || *parent == root || *parent == None) break;
    current = *parent;
  }
  return current;
}

void raiseAndFocus(Display* display, Window window) {
  XRaiseWindow(display, topLevelOf(display, window));
  if (isViewable(display, window)) XSetInputFocus(display, window, RevertToParent, CurrentTime);
}

bool windowExists(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0;
}

}  // namespace

HWND FindWindowA(const char* className, const char* windowName) {
  if (className != nullptr || windowName == nullptr) return 0;
  Display* display = x11::lookoutDisplay();
  if (display == nullptr) return 0;
  const x11::PassingOverErrors passingOver;
  if (const auto clients = managedClients(display)) return findAmong(display, *clients, windowName);
  return findByWalkingTheTree(display, windowName);
}

bool SetForegroundWindow(HWND window) {
  if (window == 0) return false;
  Display* display = x11::lookoutDisplay();
  if (display == nullptr) return false;
  const x11::PassingOverErrors passingOver;
  const auto target = static_cast<Window>(window);
  if (!windowExists(display, target)) return false;
  if (x11::managerSupports(display, "_NET_ACTIVE_WINDOW")) x11::askManagerToActivate(display, target);
  else raiseAndFocus(display, target);
  XSync(display, False);
  return true;
}

}  // namespace modAPI
