// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The clipboard keeper: a small program of the layer's own that keeps a copied text on the
// clipboard after the program that copied it has closed, where no clipboard manager takes it.
//
//   velmora-clipboard-keeper <window>
//
// Reads the text, UTF-8, from standard input (at most kLargestText bytes). Takes the clipboard
// only from <window> (a number, decimal or 0x-hexadecimal), the owner of the clipboard in the
// program that closes, and only while that window still owns it: a text another program has
// copied meanwhile is never replaced. Then serves the text as UTF8_STRING, STRING (Latin-1,
// "?" for what Latin-1 lacks), TEXT and text/plain;charset=utf-8, besides TARGETS and
// TIMESTAMP; a text larger than a property of kLargestPiece bytes goes in pieces (INCR). Ends
// when another program takes the clipboard or the display ends. It has no window on the
// screen: the one that owns the clipboard is never mapped and has no name. Prints nothing.
//
// Only Xlib and the C library: it holds little more memory than the text.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kLargestText = std::size_t{64} << 20;
constexpr std::size_t kLargestPiece = std::size_t{1} << 20;

// Everything on standard input, or nothing when it holds more than kLargestText bytes or
// cannot be read.
bool readText(std::string& text) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || text.size() + static_cast<std::size_t>(got) > kLargestText) return false;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// The text in Latin-1, as the STRING target asks: every character beyond Latin-1 (and every
// byte that is no part of a well-formed UTF-8 sequence) becomes "?".
std::string latin1Of(const std::string& utf8) {
  std::string latin1;
  latin1.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    bool wellFormed = length != 0 && at + length <= utf8.size();
    for (std::size_t next = 1; wellFormed && next < length; ++next)
      wellFormed = (static_cast<unsigned char>(utf8[at + next]) & 0xc0) == 0x80;
    if (!wellFormed) {
      latin1 += '?';
      ++at;
      continue;
    }
    if (length == 1) latin1 += static_cast<char>(lead);
    else if (length == 2 && lead <= 0xc3)
      latin1 += static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(utf8[at + 1]) & 0x3f));
    else latin1 += '?';
    at += length;
  }
  return latin1;
}

int passOver(Display*, XErrorEvent*) { return 0; }  // a requestor gone meanwhile

[[noreturn]] int displayEnded(Display*) { std::_Exit(0); }

// A text handed over in pieces (INCR) to one requestor's property.
struct Transfer {
  Window requestor;
  Atom property;
  Atom type;
  // The two below are read through an iterator of transfers_, which cppcheck does not follow.
  // cppcheck-suppress unusedStructMember
  const std::string* bytes;
  // cppcheck-suppress unusedStructMember
  std::size_t sent;
};

class Keeper {
public:
  Keeper(Display* display, std::string text) : display_(display), utf8_(std::move(text)) {
    const Window root = DefaultRootWindow(display_);
    window_ = XCreateWindow(display_, root, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, nullptr);
    XSelectInput(display_, window_, PropertyChangeMask);
    const long largestRequest = std::max(XExtendedMaxRequestSize(display_), XMaxRequestSize(display_));
    piece_ = std::min(kLargestPiece, static_cast<std::size_t>(largestRequest) * 4 - 256);
  }

  // Takes the clipboard from `from` while it still owns it; false when it does not.
  bool takeFrom(Window from) {
    time_ = serverTime();
    XGrabServer(display_);
    const bool stillTheirs = XGetSelectionOwner(display_, clipboard_) == from;
    if (stillTheirs) XSetSelectionOwner(display_, clipboard_, window_, time_);
    XUngrabServer(display_);
    return stillTheirs && XGetSelectionOwner(display_, clipboard_) == window_;
  }

  // Serves the text until another program takes the clipboard.
  void serve() {
    for (;;) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == SelectionClear && event.xselectionclear.selection == clipboard_) return;
      if (event.type == SelectionRequest) answer(event.xselectionrequest);
      if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) sendNextPiece(event.xproperty);
    }
  }

private:
  Atom atom(const char* name) { return XInternAtom(display_, name, False); }

  // The server's time now, as it stamps a change of a property of our window.
  Time serverTime() {
    const Atom stamp = atom("_VELMORA_KEEPER_TIME");
    XChangeProperty(display_, window_, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    do XWindowEvent(display_, window_, PropertyChangeMask, &event);
    while (event.xproperty.atom != stamp);
    return event.xproperty.time;
  }

  void answer(const XSelectionRequestEvent& request) {
    XSelectionEvent notify{};
    notify.type = SelectionNotify;
    notify.display = display_;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.time = request.time;
    // A client of the oldest conventions names no property: the target is the property then.
    const Atom property = request.property != None ? request.property : request.target;
    const bool ours = request.selection == clipboard_ && request.owner == window_ &&
                      (request.time == CurrentTime || request.time >= time_);
    notify.property = ours && put(request.requestor, property, request.target) ? property : None;
    XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&notify));
    XFlush(display_);
  }

  bool put(Window requestor, Atom property, Atom target) {
    if (target == targets_) {
      const Atom offered[] = {targets_, timestamp_, utf8String_, XA_STRING, text_, plainUtf8_};
      XChangeProperty(display_, requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), static_cast<int>(std::size(offered)));
      return true;
    }
    if (target == timestamp_) {
      const long stamp = static_cast<long>(time_);
      XChangeProperty(display_, requestor, property, XA_INTEGER, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&stamp), 1);
      return true;
    }
    if (target == utf8String_ || target == text_) return putText(requestor, property, utf8String_, utf8_);
    if (target == plainUtf8_) return putText(requestor, property, plainUtf8_, utf8_);
    if (target == XA_STRING) {
      if (!latin1Made_) latin1_ = latin1Of(utf8_);
      latin1Made_ = true;
      return putText(requestor, property, XA_STRING, latin1_);
    }
    return false;
  }

  bool putText(Window requestor, Atom property, Atom type, const std::string& bytes) {
    if (bytes.size() <= piece_) {
      XChangeProperty(display_, requestor, property, type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
      return true;
    }
    // In pieces: each one once the requestor has deleted the property, an empty one last.
    XSelectInput(display_, requestor, PropertyChangeMask);
    const long size = static_cast<long>(bytes.size());
    XChangeProperty(display_, requestor, property, incr_, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
    std::erase_if(transfers_, [&](const Transfer& t) { return t.requestor == requestor && t.property == property; });
    transfers_.push_back({requestor, property, type, &bytes, 0});
    return true;
  }

  void sendNextPiece(const XPropertyEvent& deleted) {
    const auto transfer = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
      return t.requestor == deleted.window && t.property == deleted.atom;
    });
    if (transfer == transfers_.end()) return;
    const std::size_t length = std::min(piece_, transfer->bytes->size() - transfer->sent);
    XChangeProperty(display_, transfer->requestor, transfer->property, transfer->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(transfer->bytes->data() + transfer->sent),
                    static_cast<int>(length));
    transfer->sent += length;
    if (length == 0) {
      const Window requestor = transfer->requestor;
      transfers_.erase(transfer);
      if (std::none_of(transfers_.begin(), transfers_.end(), [&](const Transfer& t) { return t.requestor == requestor; }))
        XSelectInput(display_, requestor, NoEventMask);
    }
    XFlush(display_);
  }

  Display* display_;
  const std::string utf8_;
  std::string latin1_;
  bool latin1Made_ = false;
  Window window_ = None;
  Time time_ = CurrentTime;
  std::size_t piece_ = kLargestPiece;
  std::vector<Transfer> transfers_;
  const Atom clipboard_ = atom("CLIPBOARD");
  const Atom targets_ = atom("TARGETS");
  const Atom timestamp_ = atom("TIMESTAMP");
  const Atom utf8String_ = atom("UTF8_STRING");
  const Atom text_ = atom("TEXT");
  const Atom plainUtf8_ = atom("text/plain;charset=utf-8");
  const Atom incr_ = atom("INCR");
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  char* end = nullptr;
  const unsigned long from = std::strtoul(argv[1], &end, 0);
  if (end == argv[1] || *end != '\0' || from == 0) return 2;
  std::string text;
  if (!readText(text)) return 1;
  ::close(STDIN_FILENO);
  // Holds no folder of the session's: a removable disk it was started from can be unmounted.
  if (::chdir("/") != 0) return 1;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  XSetErrorHandler(passOver);
  XSetIOErrorHandler(displayEnded);
  Keeper keeper(display, std::move(text));
  if (keeper.takeFrom(static_cast<Window>(from))) keeper.serve();
  XCloseDisplay(display);
  return 0;
}
