// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// FindWindowA and SetForegroundWindow over the layer's lookout connection to the X display,
// so that they see every program's windows whatever Qt is doing with its own connection;
// without an X display, over the family's own window channel.
#include "WindowChannel.h"
#include "WindowSystem.h"
#include "X11.h"
#include "modAPI.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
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

// Where `window` sits in the window tree: its parent and its children, bottom of the
// stacking order first.
struct TreePlace {
  Window parent = 0;
  std::vector<Window> children;
};

std::optional<TreePlace> treePlaceOf(Display* display, Window window) {
  Window root = 0;
  TreePlace place;
  x11::XFreeing<Window> children;
  unsigned int count = 0;
  if (XQueryTree(display, window, &root, &place.parent, &children.data, &count) == 0) return std::nullopt;
  place.children.assign(children.data, children.data + count);
  return place;
}

std::vector<Window> childrenOf(Display* display, Window window) {
  auto place = treePlaceOf(display, window);
  return place ? std::move(place->children) : std::vector<Window>();
}

std::optional<Window> parentOf(Display* display, Window window) {
  const auto place = treePlaceOf(display, window);
  if (!place) return std::nullopt;
  return place->parent;
}

// WM_NAME in whatever encoding it was set, as UTF-8.
std::string legacyName(Display* display, const x11::PropertyValue& name) {
  if (name.format != 8) return {};
  std::string bytes = name.bytes;
  XTextProperty text{};
  text.value = reinterpret_cast<unsigned char*>(bytes.data());
  text.encoding = name.type;
  text.format = name.format;
  text.nitems = bytes.size();
  std::string result;
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(display, &text, &list, &count) >= Success && list != nullptr) {
    if (count > 0 && list[0] != nullptr) result = list[0];
    XFreeStringList(list);
  }
  return result;
}

std::optional<long> stateIn(const std::optional<x11::PropertyValue>& state) {
  if (!state) return std::nullopt;
  const std::vector<long> items = x11::longItems(*state);
  if (items.empty()) return std::nullopt;
  return items.front();
}

// The title of a window, asked in a batch: _NET_WM_NAME, else WM_NAME.
class TitleRequest {
public:
  TitleRequest(Display* display, x11::Requests& requests, Window window)
      : netName_(requests.askProperty(window, x11::atom(display, "_NET_WM_NAME"), x11::atom(display, "UTF8_STRING"))),
        name_(requests.askProperty(window, XA_WM_NAME, AnyPropertyType)) {}

  std::string title(Display* display, x11::Requests& requests) const {
    const auto netName = requests.property(netName_);
    if (netName && netName->format == 8) return netName->bytes;
    const auto name = requests.property(name_);
    return name ? legacyName(display, *name) : std::string();
  }

private:
  x11::Requests::Ticket netName_;
  x11::Requests::Ticket name_;
};

// The first of `windows` titled `windowName` for which `isOpen(index)` holds, asking for
// all their titles in one batch (with whatever `requests` was asked already).
template <typename IsOpen>
HWND firstTitled(Display* display, x11::Requests& requests, const std::vector<Window>& windows,
                 const char* windowName, IsOpen isOpen) {
  std::vector<TitleRequest> titles;
  titles.reserve(windows.size());
  for (Window window : windows) titles.emplace_back(display, requests, window);
  for (std::size_t index = 0; index < windows.size(); ++index)
    if (titles[index].title(display, requests) == windowName && isOpen(index)) return static_cast<HWND>(windows[index]);
  return 0;
}

// The first of the window manager's `clients` titled `windowName` that is open: normal or
// iconic, not withdrawn (that is, closed).
HWND firstOpenClientTitled(Display* display, const std::vector<Window>& clients, const char* windowName) {
  x11::Requests requests(display);
  const Atom wmState = x11::atom(display, "WM_STATE");
  std::vector<x11::Requests::Ticket> states;
  states.reserve(clients.size());
  for (Window client : clients) states.push_back(requests.askProperty(client, wmState, wmState));
  return firstTitled(display, requests, clients, windowName, [&](std::size_t index) {
    return stateIn(requests.property(states[index])).value_or(kWithdrawnState) != kWithdrawnState;
  });
}

// The search below one child of the root for the window carrying WM_STATE, the client
// window under a window manager that reparents (its frame is the child of the root).
struct TopLevelSearch {
  Window topLevel;
  std::vector<Window> level;  // the windows of the depth being looked at
  std::optional<Window> client;
  bool clientOpen = false;
  bool viewable = false;
};

// The ICCCM state and the children of one window in a search, asked in a batch.
class StateAndChildrenRequest {
public:
  StateAndChildrenRequest(x11::Requests& requests, Window window, Atom wmState)
      : state_(requests.askProperty(window, wmState, wmState)), children_(requests.askChildren(window)) {}

  std::optional<long> state(x11::Requests& requests) const { return stateIn(requests.property(state_)); }
  std::vector<Window> children(x11::Requests& requests) const { return requests.children(children_); }

private:
  x11::Requests::Ticket state_;
  x11::Requests::Ticket children_;
};

// Looks at the windows of one depth below every top-level at once, in one batch: a search
// that finds no client at this depth goes on with their children. Breadth first, as the
// client is the shallowest window with WM_STATE.
void lookOneLevelDown(Display* display, std::vector<TopLevelSearch>& searches, int depth) {
  x11::Requests requests(display);
  std::vector<std::vector<StateAndChildrenRequest>> asked(searches.size());
  std::vector<std::optional<x11::Requests::Ticket>> viewable(searches.size());
  const Atom wmState = x11::atom(display, "WM_STATE");
  for (std::size_t index = 0; index < searches.size(); ++index) {
    if (searches[index].client) continue;
    if (depth == 0) viewable[index] = requests.askViewable(searches[index].topLevel);
    for (Window window : searches[index].level)
      asked[index].emplace_back(requests, window, wmState);
  }
  for (std::size_t index = 0; index < searches.size(); ++index) {
    TopLevelSearch& search = searches[index];
    if (const auto& asking = viewable[index]) search.viewable = requests.viewable(*asking);
    std::vector<Window> below;
    for (std::size_t at = 0; at < asked[index].size() && !search.client; ++at) {
      if (const auto state = asked[index][at].state(requests)) {
        search.client = search.level[at];
        search.clientOpen = *state != kWithdrawnState;
        break;
      }
      if (depth < kFrameDepth) {
        const std::vector<Window> children = asked[index][at].children(requests);
        below.insert(below.end(), children.begin(), children.end());
      }
    }
    search.level = search.client ? std::vector<Window>() : std::move(below);
  }
}

// The client window that a user sees as open for each child of the root, if any: the window
// itself or, under a window manager that reparents, the window carrying WM_STATE below its
// frame. A managed client counts while it is normal or iconic (not withdrawn, that is
// closed); an unmanaged top-level (no window manager) while it is mapped.
std::vector<Window> openCandidatesOf(Display* display, const std::vector<Window>& topLevels) {
  std::vector<TopLevelSearch> searches;
  searches.reserve(topLevels.size());
  for (Window topLevel : topLevels) searches.push_back({topLevel, {topLevel}, std::nullopt, false, false});
  for (int depth = 0; depth <= kFrameDepth; ++depth) {
    const bool searching = std::any_of(searches.begin(), searches.end(),
                                       [](const TopLevelSearch& search) { return !search.level.empty(); });
    if (!searching) break;
    lookOneLevelDown(display, searches, depth);
  }
  std::vector<Window> candidates;
  for (const TopLevelSearch& search : searches) {
    if (search.client && search.clientOpen) candidates.push_back(*search.client);
    else if (!search.client && search.viewable) candidates.push_back(search.topLevel);
  }
  return candidates;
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
  std::vector<Window> topLevels = childrenOf(display, DefaultRootWindow(display));
  // The topmost window first, as the user sees them.
  std::reverse(topLevels.begin(), topLevels.end());
  const std::vector<Window> candidates = openCandidatesOf(display, topLevels);
  x11::Requests requests(display);
  return firstTitled(display, requests, candidates, windowName, [](std::size_t) { return true; });
}

std::optional<XWindowAttributes> attributesOf(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return std::nullopt;
  return attributes;
}

bool isViewable(Display* display, Window window) {
  const auto attributes = attributesOf(display, window);
  return attributes && attributes->map_state == IsViewable;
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

// The time of the user's action that asks for an activation: the click or key press in this
// program that has just happened, else, for a request made without one, the time now. A
// window manager weighs a request against the user's latest action elsewhere: an action
// of ours from long ago would lose.
Time activationTime(Display* display) {
  // Longer than a click's handling ever takes.
  constexpr Time kJustNow = 2000;
  const Time now = x11::serverTimeNow(display);
  const Time click = x11::latestUserTime();
  const Time age = static_cast<std::uint32_t>(now - click);
  return click != CurrentTime && age <= kJustNow ? click : now;
}

bool windowExists(Display* display, Window window) { return attributesOf(display, window).has_value(); }

}  // namespace

HWND FindWindowA(const char* className, const char* windowName) {
  if (className != nullptr || windowName == nullptr) return 0;
  if (windowsystem::chosen() == windowsystem::WindowList::channel) return windowchannel::find(windowName);
  Display* display = x11::lookoutDisplay();
  if (display == nullptr) return 0;
  const x11::PassingOverErrors passingOver(display);
  if (const auto clients = managedClients(display)) return firstOpenClientTitled(display, *clients, windowName);
  return findByWalkingTheTree(display, windowName);
}

bool SetForegroundWindow(HWND window) {
  if (window == 0) return false;
  if (windowsystem::chosen() == windowsystem::WindowList::channel) return windowchannel::bringToFront(window);
  Display* display = x11::lookoutDisplay();
  if (display == nullptr) return false;
  const x11::PassingOverErrors passingOver(display);
  const auto target = static_cast<Window>(window);
  if (!windowExists(display, target)) return false;
  if (x11::managerSupports(display, "_NET_ACTIVE_WINDOW"))
    x11::askManagerToActivate(display, target, activationTime(display));
  else raiseAndFocus(display, target);
  // A window gone since it was looked at answers with an error.
  return passingOver.errorCode() == Success;
}

}  // namespace modAPI

namespace windowsystem {

WindowList chosen() {
  static const WindowList list =
      x11::applicationDisplay() != nullptr || x11::lookoutDisplay() != nullptr ? WindowList::x11 : WindowList::channel;
  return list;
}

}  // namespace windowsystem
