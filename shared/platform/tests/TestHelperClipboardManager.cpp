// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The "clipboard-manager" command of the test helper: a clipboard manager as far as a closing
// program's hand-over goes. It owns CLIPBOARD_MANAGER and prints "ready"; asked to SAVE_TARGETS,
// it reads the clipboard's text (UTF8_STRING) from its owner, prints "saved <text>" on a line,
// takes the clipboard and answers; then it serves that text until stdin closes.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

struct Manager {
  Display* display = XOpenDisplay(nullptr);
  Window window = None;
  Atom clipboard = None, manager = None, saveTargets = None, utf8 = None, saved = None;
  std::string text;

  bool start() {
    if (display == nullptr) return false;
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    clipboard = XInternAtom(display, "CLIPBOARD", False);
    manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    saveTargets = XInternAtom(display, "SAVE_TARGETS", False);
    utf8 = XInternAtom(display, "UTF8_STRING", False);
    saved = XInternAtom(display, "_TEST_SAVED", False);
    XSetSelectionOwner(display, manager, window, CurrentTime);
    return XGetSelectionOwner(display, manager) == window;
  }

  // The clipboard's text as its owner gives it; empty when it gives none.
  std::string readClipboard() {
    XConvertSelection(display, clipboard, utf8, saved, window, CurrentTime);
    XEvent event;
    do XNextEvent(display, &event);
    while (event.type != SelectionNotify || event.xselection.requestor != window);
    if (event.xselection.property == None) return {};
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, saved, 0, 1 << 24, True, AnyPropertyType, &type, &format, &items, &left, &data);
    std::string read(reinterpret_cast<const char*>(data), data != nullptr ? items : 0);
    if (data != nullptr) XFree(data);
    return read;
  }

  void answer(const XSelectionRequestEvent& request, bool done) {
    XSelectionEvent notify{};
    notify.type = SelectionNotify;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = done ? request.property : None;
    notify.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&notify));
    XFlush(display);
  }

  void handle(const XSelectionRequestEvent& request) {
    if (request.selection == manager && request.target == saveTargets) {
      text = readClipboard();
      std::printf("saved %s\n", text.c_str());
      std::fflush(stdout);
      XSetSelectionOwner(display, clipboard, window, CurrentTime);
      answer(request, true);
    } else if (request.selection == clipboard && request.target == utf8) {
      XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
      answer(request, true);
    } else {
      answer(request, false);
    }
  }
};

}  // namespace

int runClipboardManager() {
  Manager manager;
  if (!manager.start()) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  pollfd watched[] = {{ConnectionNumber(manager.display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    while (XPending(manager.display) > 0) {
      XEvent event;
      XNextEvent(manager.display, &event);
      if (event.type == SelectionRequest) manager.handle(event.xselectionrequest);
    }
    if (::poll(watched, 2, -1) < 0) return 1;
    if (watched[1].revents != 0) {
      char buffer[64];
      if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) return 0;
    }
  }
}
