#include "X11Probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace testsupport {

X11Probe::X11Probe() : display_(XOpenDisplay(nullptr)) {}

X11Probe::~X11Probe() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

unsigned long X11Probe::root() const { return DefaultRootWindow(display_); }

bool X11Probe::hasWindowManager() const { return !longs(root(), "_NET_SUPPORTING_WM_CHECK", "WINDOW").empty(); }

std::vector<long> X11Probe::longs(unsigned long window, const char* property, const char* type) const {
  const Atom wanted = XInternAtom(display_, type, False);
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 1024, False, wanted,
                         &actualType, &format, &count, &remaining, &data) == Success &&
      actualType == wanted && format == 32) {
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

void X11Probe::askToClose(unsigned long window) const {
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window;
  message.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  message.xclient.format = 32;
  message.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  message.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &message);
  XFlush(display_);
}

}  // namespace testsupport
