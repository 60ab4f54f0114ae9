// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The X11 helpers every X11 file of the layer uses: connections, atoms, properties and the
// window manager's announcements.
#include <QGuiApplication>
#include <QWindow>

// Workaround: Xlib's macros (None, Bool, ...) clash with names in Qt's headers: it comes last.
#include "X11.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <utility>

namespace x11 {

namespace {

// The innermost scope that passes errors over; null when none lives.
PassingOverErrors*& innermostScope() {
  static PassingOverErrors* scope = nullptr;
  return scope;
}

struct DisplayClosing {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

std::unique_ptr<Display, DisplayClosing>& lookout() {
  static std::unique_ptr<Display, DisplayClosing> display;
  return display;
}

// Atoms by connection and name. An atom is the X server's, the same on every connection to
// it: a connection opened later at the address of a closed one, to the same display, finds
// the right atoms.
std::map<std::pair<Display*, std::string>, Atom>& atoms() {
  static std::map<std::pair<Display*, std::string>, Atom> cache;
  return cache;
}

// The names the layer uses, asked of the server together at a connection's first atom: one
// round trip instead of one for each.
constexpr const char* kLayerAtomNames[] = {
    "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
    "_NET_ACTIVE_WINDOW",       "_MOTIF_WM_HINTS", "_NET_CLIENT_LIST",          "_NET_CLIENT_LIST_STACKING",
    "_NET_WM_NAME",             "UTF8_STRING",     "WM_STATE",                  "_NET_WM_USER_TIME",
    "_NET_WM_USER_TIME_WINDOW"};

void internLayerAtoms(Display* display) {
  constexpr int count = static_cast<int>(std::size(kLayerAtomNames));
  std::array<Atom, std::size(kLayerAtomNames)> interned{};
  if (XInternAtoms(display, const_cast<char**>(kLayerAtomNames), count, False, interned.data()) == 0) return;
  for (int index = 0; index < count; ++index) {
    if (interned[index] == None) continue;
    atoms().emplace(std::make_pair(display, std::string(kLayerAtomNames[index])), interned[index]);
  }
}

bool knowsAtomsOf(Display* display) {
  const auto next = atoms().lower_bound(std::make_pair(display, std::string()));
  return next != atoms().end() && next->first.first == display;
}

// The hints and messages each window manager (by its check window) says it supports, read once.
std::map<std::pair<Display*, Window>, std::vector<long>>& supportedByManager() {
  static std::map<std::pair<Display*, Window>, std::vector<long>> cache;
  return cache;
}

}  // namespace

// A window can vanish at any moment while we look at it; its BadWindow must never end the
// program. An error of a connection no scope watches goes to the handler in force before
// the outermost scope.
int PassingOverErrors::passOverOrHandOn(Display* display, XErrorEvent* error) {
  PassingOverErrors* scope = innermostScope();
  for (; scope != nullptr; scope = scope->outer_) {
    if (scope->display_ != display) continue;
    if (scope->errorCode_ == Success) scope->errorCode_ = error->error_code;
    return 0;
  }
  PassingOverErrors* outermost = innermostScope();
  while (outermost != nullptr && outermost->outer_ != nullptr) outermost = outermost->outer_;
  return outermost != nullptr && outermost->previous_ != nullptr ? outermost->previous_(display, error) : 0;
}

PassingOverErrors::PassingOverErrors(Display* display)
    : display_(display), previous_(XSetErrorHandler(passOverOrHandOn)), outer_(innermostScope()) {
  innermostScope() = this;
}

PassingOverErrors::~PassingOverErrors() {
  XSync(display_, False);
  innermostScope() = outer_;
  XSetErrorHandler(previous_);
}

unsigned char PassingOverErrors::errorCode() const {
  XSync(display_, False);
  return errorCode_;
}

Display* applicationDisplay() {
  auto* native = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return native != nullptr ? native->display() : nullptr;
}

Display* lookoutDisplay() {
  if (!lookout()) lookout().reset(XOpenDisplay(nullptr));
  return lookout().get();
}

Atom atom(Display* display, const char* name) {
  if (!knowsAtomsOf(display)) internLayerAtoms(display);
  const auto key = std::make_pair(display, std::string(name));
  auto& cache = atoms();
  const auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  const Atom interned = XInternAtom(display, name, False);
  if (interned != None) cache.emplace(key, interned);
  return interned;
}

namespace {

void readProperty(Display* display, Window window, const char* property, Atom type, long length, int format,
                  const std::function<void(const unsigned char*, unsigned long)>& take) {
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  XFreeing<unsigned char> data;
  if (XGetWindowProperty(display, window, atom(display, property), 0, length, False, type, &actualType,
                         &actualFormat, &count, &remaining, &data.data) != Success)
    return;
  if (data.data == nullptr || actualType != type || actualFormat != format) return;
  take(data.data, count);
}

}  // namespace

std::optional<std::vector<long>> longProperty(Display* display, Window window, const char* property, Atom type) {
  std::optional<std::vector<long>> result;
  readProperty(display, window, property, type, 4096, 32, [&](const unsigned char* data, unsigned long count) {
    const auto* items = reinterpret_cast<const long*>(data);
    result.emplace(items, items + count);
  });
  return result;
}

bool managerSupports(Display* display, const char* name) {
  const Window root = DefaultRootWindow(display);
  const auto manager = longProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (!manager || manager->empty()) return false;
  const auto managerWindow = static_cast<Window>(manager->front());
  const auto own = longProperty(display, managerWindow, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (!own || own->empty() || static_cast<Window>(own->front()) != managerWindow) return false;
  const auto key = std::make_pair(display, managerWindow);
  auto known = supportedByManager().find(key);
  if (known == supportedByManager().end()) {
    const auto supported = longProperty(display, root, "_NET_SUPPORTED", XA_ATOM);
    if (!supported) return false;
    known = supportedByManager().emplace(key, *supported).first;
  }
  const auto wanted = static_cast<long>(atom(display, name));
  return std::find(known->second.begin(), known->second.end(), wanted) != known->second.end();
}

void sendToManager(Display* display, Window window, const char* type, const std::vector<long>& data) {
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window;
  message.xclient.message_type = atom(display, type);
  message.xclient.format = 32;
  for (std::size_t index = 0; index < data.size() && index < 5; ++index) message.xclient.data.l[index] = data[index];
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &message);
}

void askManagerToActivate(Display* display, Window window, Time time) {
  // _NET_ACTIVE_WINDOW's source indication: a pager or similar tool acting for the user.
  constexpr long kSourcePager = 2;
  sendToManager(display, window, "_NET_ACTIVE_WINDOW", {kSourcePager, static_cast<long>(time), 0});
}

namespace {

// The user time of one top-level window: on the window itself, or on the window that it
// names to carry it.
std::optional<Time> userTimeOf(Display* display, Window window) {
  Window carrier = window;
  if (const auto named = longProperty(display, window, "_NET_WM_USER_TIME_WINDOW", XA_WINDOW); named && !named->empty())
    carrier = static_cast<Window>(named->front());
  const auto time = longProperty(display, carrier, "_NET_WM_USER_TIME", XA_CARDINAL);
  if (!time || time->empty() || time->front() == 0) return std::nullopt;
  return static_cast<Time>(static_cast<unsigned long>(time->front()) & 0xffffffffUL);
}

// Whether X server time `later` comes after `earlier`: the 32-bit times wrap around.
bool isAfter(Time later, Time earlier) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(later - earlier)) > 0; }

// An unmapped window of the connection's own, made at the first call, whose property changes
// it hears of.
Window timeKeeperOf(Display* display) {
  static std::map<Display*, Window> keepers;
  const auto known = keepers.find(display);
  if (known != keepers.end()) return known->second;
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  const Window window = XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, InputOnly,
                                      CopyFromParent, CWEventMask, &attributes);
  keepers.emplace(display, window);
  return window;
}

Bool isPropertyNotifyOf(Display* /*display*/, XEvent* event, XPointer window) {
  return static_cast<Bool>(event->type == PropertyNotify && event->xproperty.window == *reinterpret_cast<Window*>(window));
}

}  // namespace

Time serverTimeNow(Display* display) {
  Window keeper = timeKeeperOf(display);
  const Atom stamp = atom(display, "_NET_WM_USER_TIME");
  XChangeProperty(display, keeper, stamp, XA_CARDINAL, 32, PropModeAppend, nullptr, 0);
  XEvent event{};
  XIfEvent(display, &event, isPropertyNotifyOf, reinterpret_cast<XPointer>(&keeper));
  return event.xproperty.time;
}

Time latestUserTime() {
  Display* display = applicationDisplay();
  if (display == nullptr) return CurrentTime;
  const PassingOverErrors passingOver(display);
  std::optional<Time> latest;
  for (const QWindow* window : QGuiApplication::topLevelWindows()) {
    if (window->handle() == nullptr) continue;
    const auto time = userTimeOf(display, static_cast<Window>(window->winId()));
    if (time && (!latest || isAfter(*time, *latest))) latest = time;
  }
  return latest.value_or(CurrentTime);
}

}  // namespace x11
