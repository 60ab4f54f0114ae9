#include "Twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>
#include <vector>

namespace twips {

namespace {

struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

Display* applicationDisplay() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->display() : nullptr;
}

int ignoreXError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// Xlib errors (a window gone meanwhile) are passed over while this lives.
class PassingOverXErrors {
public:
  PassingOverXErrors() : previous_(XSetErrorHandler(ignoreXError)) {}
  ~PassingOverXErrors() { XSetErrorHandler(previous_); }
  PassingOverXErrors(const PassingOverXErrors&) = delete;
  PassingOverXErrors& operator=(const PassingOverXErrors&) = delete;

private:
  XErrorHandler previous_;
};

// The 32-bit items of `property` on `window`, of type `type`; empty when it has none.
std::vector<unsigned long> longsOf(Display* display, Window window, const char* property, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 1024, False, type,
                         &actualType, &format, &count, &remaining, &data) == Success &&
      actualType == type && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

// A window manager runs (its check window names itself) and tells the frame it will give
// a window before mapping it.
bool managerTellsFramesAhead(Display* display) {
  const Window root = DefaultRootWindow(display);
  const std::vector<unsigned long> check = longsOf(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.empty()) return false;
  const std::vector<unsigned long> self = longsOf(display, check.front(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (self.empty() || self.front() != check.front()) return false;
  const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  for (unsigned long supported : longsOf(display, root, "_NET_SUPPORTED", XA_ATOM))
    if (supported == request) return true;
  return false;
}

void requestFrameExtents(Display* display, Window window) {
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &request);
  XFlush(display);
}

// The frame the window manager will put around the (created, not yet mapped) window, asked
// of it and awaited for at most a quarter of a second: none without a window manager, and
// nothing when the window manager did not answer in time.
std::optional<FrameExtents> frameExtentsAhead(QWidget* window) {
  Display* display = applicationDisplay();
  if (display == nullptr) return FrameExtents{};
  const PassingOverXErrors passingOver;
  if (!managerTellsFramesAhead(display)) return FrameExtents{};
  const auto id = static_cast<Window>(window->winId());
  requestFrameExtents(display, id);
  for (int attempt = 0; attempt < 125; ++attempt) {
    const std::vector<unsigned long> extents = longsOf(display, id, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() == 4)
      return FrameExtents{static_cast<int>(extents[0]), static_cast<int>(extents[1]), static_cast<int>(extents[2]),
                          static_cast<int>(extents[3])};
    QThread::msleep(2);
  }
  return std::nullopt;
}

// The window's frame, and the place of its client area in it, as they will be on the screen:
// Qt knows them once the window manager has framed the window; until then they are asked
// of the window manager ahead. Nothing when they could not be known.
struct Framing {
  QRect frame;
  QPoint clientOffset;
};

bool frameKnown(const QWidget* window) { return window->frameGeometry() != window->geometry(); }

std::optional<Framing> expectedFraming(QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  if (frameKnown(window) || !window->testAttribute(Qt::WA_WState_Created))
    return Framing{frame, client.topLeft() - frame.topLeft()};
  const std::optional<FrameExtents> extents = frameExtentsAhead(window);
  if (!extents) return std::nullopt;
  return Framing{client.adjusted(-extents->left, -extents->top, extents->right, extents->bottom),
                 QPoint(extents->left, extents->top)};
}

// Puts the frame in the centre of the available part of the window's screen, by placing the
// client area in it (the place Qt gives the X server for a window, with static gravity).
// False when the frame could not be known: the window is then centred without it.
bool centreFrame(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return true;
  const std::optional<Framing> expected = expectedFraming(window);
  Framing framing = expected.value_or(Framing{window->geometry(), QPoint()});
  framing.frame.moveCenter(screen->availableGeometry().center());
  window->setGeometry(QRect(framing.frame.topLeft() + framing.clientOffset, window->size()));
  return expected.has_value();
}

// The Motif window manager hints of a window that can be moved and closed, nothing else,
// under a title bar with a window menu and a thin border (no resize handles).
constexpr long kMotifFunctionsAndDecorations = 1 | 2;
constexpr long kMotifMove = 4;
constexpr long kMotifClose = 32;
constexpr long kMotifBorder = 2;
constexpr long kMotifTitle = 8;
constexpr long kMotifMenu = 16;

void offerOnlyMoveAndClose(QWidget* window) {
  Display* display = applicationDisplay();
  if (display == nullptr) return;
  const PassingOverXErrors passingOver;
  const long hints[5] = {kMotifFunctionsAndDecorations, kMotifMove | kMotifClose,
                         kMotifBorder | kMotifTitle | kMotifMenu, 0, 0};
  const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, static_cast<Window>(window->winId()), motifHints, motifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
  XFlush(display);
}

// Runs a step once, at the first event of a kind on the window for which `ready` holds.
class OnceWhen : public QObject {
public:
  OnceWhen(QWidget* window, QEvent::Type type, bool (*ready)(const QWidget*), void (*step)(QWidget*))
      : QObject(window), type_(type), ready_(ready), step_(step) {
    window->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == type_ && watched == parent() && ready_(window)) {
      watched->removeEventFilter(this);
      step_(window);
      deleteLater();
    }
    return false;
  }

private:
  QEvent::Type type_;
  bool (*ready_)(const QWidget*);
  void (*step_)(QWidget*);
};

bool always(const QWidget* /*window*/) { return true; }

void centreWhenFramed(QWidget* window) {
  if (frameKnown(window)) centreFrame(window);
}

// Once the window is shown its flags and size are final, its native window exists and the
// window manager has not yet framed it: it is centred with the frame asked ahead, or, should
// the window manager not answer in time, once more at its first paint, when it is framed.
void centreWhenShown(QWidget* window) {
  if (!centreFrame(window)) new OnceWhen(window, QEvent::Paint, always, centreWhenFramed);
}

}  // namespace

void place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(rect(left, top, width, height));
}

void makeFixedToolWindow(QWidget* window, int width, int height) {
  window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  // Qt lets no Qt::Tool window end the program; this one is the program's main window.
  window->setAttribute(Qt::WA_QuitOnClose, true);
  window->setFixedSize(size(width, height));
  // Qt offers resizing to the window manager even at a fixed size.
  if (window->isVisible()) offerOnlyMoveAndClose(window);
  else new OnceWhen(window, QEvent::Show, always, offerOnlyMoveAndClose);
}

void centreOnScreen(QWidget* window) {
  if (window->isVisible()) {
    centreWhenShown(window);
    return;
  }
  centreFrame(window);
  new OnceWhen(window, QEvent::Show, always, centreWhenShown);
}

}  // namespace twips
