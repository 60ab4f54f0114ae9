// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The programs' own main windows on X11: an ordinary, fixed-size top-level window that the
// window manager may move, minimise and close, centred on the screen with the frame it gets.
// Without an X display the same windows answer on the family's channel, and on Wayland take
// the focus with the activation token of their start.
#include "RuntimeServices.h"
#include "WaylandActivation.h"
#include "WindowChannel.h"
#include "WindowSystem.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>

// Workaround: Xlib's macros (None, Bool, ...) clash with names in Qt's headers: it comes last.
#include "X11.h"

#include <optional>
#include <utility>
#include <vector>

namespace runtime {

namespace {

struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

void requestFrameExtents(Display* display, Window window) {
  x11::sendToManager(display, window, "_NET_REQUEST_FRAME_EXTENTS", {});
}

std::optional<FrameExtents> frameExtentsProperty(Display* display, Window window) {
  const auto extents = x11::longProperty(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (!extents || extents->size() != 4) return std::nullopt;
  return FrameExtents{static_cast<int>((*extents)[0]), static_cast<int>((*extents)[1]),
                      static_cast<int>((*extents)[2]), static_cast<int>((*extents)[3])};
}

// Asks the window manager for the frame it will put around the window, creating the native
// window for that (it stays unmapped): the window manager answers while the rest of the
// window is built and polished, so that showing it need not wait for the answer.
void askForFrameExtentsEarly(QWidget* window) {
  Display* display = x11::applicationDisplay();
  if (display == nullptr) return;
  const x11::PassingOverErrors passingOver(display);
  if (!x11::managerSupports(display, "_NET_REQUEST_FRAME_EXTENTS")) return;
  requestFrameExtents(display, static_cast<Window>(window->winId()));
}

// The frame the window manager will put around the (created, not yet mapped) window: the
// answer to an earlier request, or else asked of it now and awaited for at most a quarter of
// a second. None without a window manager, and nothing when the window manager did not
// answer in time. An answer usually takes a millisecond or two, so the property is read
// again after short pauses.
std::optional<FrameExtents> frameExtentsAhead(QWidget* window) {
  Display* display = x11::applicationDisplay();
  if (display == nullptr) return FrameExtents{};
  const x11::PassingOverErrors passingOver(display);
  if (!x11::managerSupports(display, "_NET_REQUEST_FRAME_EXTENTS")) return FrameExtents{};
  const auto id = static_cast<Window>(window->winId());
  if (const auto answered = frameExtentsProperty(display, id)) return answered;
  requestFrameExtents(display, id);
  const QDeadlineTimer deadline(250);
  for (;;) {
    if (const auto extents = frameExtentsProperty(display, id)) return extents;
    if (deadline.hasExpired()) return std::nullopt;
    QThread::usleep(100);
  }
}

// The window's frame, and the place of its client area in it, as they will be on the screen:
// Qt knows them once the window manager has framed the window; until then they are asked
// of the window manager ahead. Nothing when they could not be known.
struct Framing {
  QRect frame;
  QPoint clientOffset;
};

bool frameKnown(const QWidget* window) { return window->frameGeometry() != window->geometry(); }

// Whether the window manager may be asked for a frame that Qt does not know yet.
enum class Asking { manager, nobody };

std::optional<Framing> expectedFraming(QWidget* window, Asking asking) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  if (frameKnown(window) || asking == Asking::nobody || !window->testAttribute(Qt::WA_WState_Created))
    return Framing{frame, client.topLeft() - frame.topLeft()};
  const std::optional<FrameExtents> extents = frameExtentsAhead(window);
  if (!extents) return std::nullopt;
  return Framing{client.adjusted(-extents->left, -extents->top, extents->right, extents->bottom),
                 QPoint(extents->left, extents->top)};
}

// Where a frame of `length` starts along one axis of the available area: in the middle
// where it fits, else at the area's start, so that the title bar (at the top) and the start
// of the title stay on the screen.
int frameStart(int length, int availableStart, int availableLength) {
  if (length > availableLength) return availableStart;
  return availableStart + (availableLength - length) / 2;
}

QPoint framePlace(const QSize& frame, const QRect& available) {
  return QPoint(frameStart(frame.width(), available.x(), available.width()),
                frameStart(frame.height(), available.y(), available.height()));
}

// Puts the frame in the centre of the available part of the window's screen (or its title
// bar on the screen), by placing the client area in it (the place Qt gives the X server for
// a window, with static gravity). False when the frame could not be known: the window is
// then placed without it.
bool centreFrame(QWidget* window, Asking asking = Asking::manager) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return true;
  const std::optional<Framing> expected = expectedFraming(window, asking);
  const Framing framing = expected.value_or(Framing{window->geometry(), QPoint()});
  const QPoint frameTopLeft = framePlace(framing.frame.size(), screen->availableGeometry());
  window->setGeometry(QRect(frameTopLeft + framing.clientOffset, window->size()));
  return expected.has_value();
}

// The Motif window manager hints of a window that can be moved, minimised and closed, but
// neither maximised nor resized, under a title bar with a window menu and a minimise box and
// a thin border (no resize handles).
constexpr long kMotifFunctionsAndDecorations = 1 | 2;
constexpr long kMotifMove = 4;
constexpr long kMotifMinimize = 8;
constexpr long kMotifClose = 32;
constexpr long kMotifBorder = 2;
constexpr long kMotifTitle = 8;
constexpr long kMotifMenu = 16;
constexpr long kMotifMinimizeButton = 32;

void offerOnlyMoveMinimiseAndClose(QWidget* window) {
  Display* display = x11::applicationDisplay();
  if (display == nullptr) return;
  const x11::PassingOverErrors passingOver(display);
  const long hints[5] = {kMotifFunctionsAndDecorations, kMotifMove | kMotifMinimize | kMotifClose,
                         kMotifBorder | kMotifTitle | kMotifMenu | kMotifMinimizeButton, 0, 0};
  const Atom motifHints = x11::atom(display, "_MOTIF_WM_HINTS");
  XChangeProperty(display, static_cast<Window>(window->winId()), motifHints, motifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
}

// The id of the desktop's startup notification for this start (DESKTOP_STARTUP_ID), kept
// before Qt takes it from the environment; used up by the first main window.
QByteArray& startupIdOfThisStart() {
  static QByteArray id{};
  return id;
}

// Tells the window manager which startup the window ends, so that it ends the launch
// feedback with it and gives it the place and focus the launch asked for; Qt itself ends the
// startup once the window is mapped. Named as the window is shown, before it is mapped: the
// native window made before may yet be replaced (a browser pane's surface needs another).
void nameTheStartupItEnds(QWidget* window) {
  QByteArray& id = startupIdOfThisStart();
  Display* display = x11::applicationDisplay();
  if (id.isEmpty() || display == nullptr) return;
  const x11::PassingOverErrors passingOver(display);
  XChangeProperty(display, static_cast<Window>(window->winId()), x11::atom(display, "_NET_STARTUP_ID"),
                  x11::atom(display, "UTF8_STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(id.constData()), static_cast<int>(id.size()));
  id.clear();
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

// A program the user has just started is what the user wants to use: shown, its window
// asks to come to the front with the focus. Without a window manager it takes the focus
// itself. Workaround: under a window manager it asks once the manager has put it on the
// screen (it is painted then), as the user's own request: a manager that weighs a program's
// request for the focus against the user's last click in another window (metacity does)
// would otherwise now and then leave it behind that window.
void askToBeActivatedForTheUser(QWidget* window) {
  Display* display = x11::applicationDisplay();
  if (display == nullptr) return;
  const x11::PassingOverErrors passingOver(display);
  x11::askManagerToActivate(display, static_cast<Window>(window->winId()));
}

bool hasManagerThatActivates() {
  Display* display = x11::applicationDisplay();
  if (display == nullptr) return false;
  const x11::PassingOverErrors passingOver(display);
  return x11::managerSupports(display, "_NET_ACTIVE_WINDOW");
}

// The Wayland activation token of this start (XDG_ACTIVATION_TOKEN), kept before Qt could
// use it; used up by the first main window.
QByteArray& activationTokenOfThisStart() {
  static QByteArray token{};
  return token;
}

// On Wayland, a program started with an activation token (for the click that started it)
// asks to be activated with it once it is on the screen; the compositor then gives it the
// focus as it would give it the window of a click. Without one it asks as a program asks for
// itself.
void takeTheFocusOnWayland(QWidget* window) {
  const QByteArray token = std::exchange(activationTokenOfThisStart(), QByteArray());
  if (token.isEmpty()) window->activateWindow();
  else waylandactivation::activateOnceOnTheScreen(window, token);
}

void takeTheFocusOnceShown(QWidget* window) {
  if (waylandactivation::runsOnWayland()) takeTheFocusOnWayland(window);
  else if (window->testAttribute(Qt::WA_Mapped) || !hasManagerThatActivates()) window->activateWindow();
  else new OnceWhen(window, QEvent::Paint, always, askToBeActivatedForTheUser);
}

void offerOnlyMoveMinimiseAndCloseAndTakeTheFocus(QWidget* window) {
  offerOnlyMoveMinimiseAndClose(window);
  takeTheFocusOnceShown(window);
}

// One step at the first show: a step that makes another OnceWhen would keep a second one
// installed beside it from seeing the same event.
void nameTheStartupAndOfferOnlyMoveMinimiseAndClose(QWidget* window) {
  nameTheStartupItEnds(window);
  offerOnlyMoveMinimiseAndCloseAndTakeTheFocus(window);
}

void centreWhenFramed(QWidget* window) {
  if (frameKnown(window)) centreFrame(window);
}

// Once the window is shown its flags and size are final, its native window exists and the
// window manager has not yet framed it: it is centred with the frame asked ahead, or, should
// the window manager not answer in time, once more at its first paint, when it is framed.
void centreWhenShown(QWidget* window) {
  if (!centreFrame(window)) new OnceWhen(window, QEvent::Paint, always, centreWhenFramed);
}

// Without an X display to find it in, the window answers to its caption over the family's
// own channel once it is shown (a program on X11 has one: no second connection is opened
// to learn it); on Wayland the program notes the user's input from then on, for the
// activation tokens of what the user's clicks bring to the front.
void answerToCaptionWithoutADisplay(QWidget* window) {
  if (windowsystem::chosen() != windowsystem::WindowList::channel) return;
  windowchannel::answerToCaption(window);
  waylandactivation::watchInput();
}

}  // namespace

void makeFixedMainWindow(QWidget* window, const QSize& clientSize) {
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window->setFixedSize(clientSize);
  if (window->isVisible()) answerToCaptionWithoutADisplay(window);
  else new OnceWhen(window, QEvent::Show, always, answerToCaptionWithoutADisplay);
  // Qt offers resizing to the window manager even at a fixed size, and minimising only with
  // a maximise box besides: the window manager's hints are the layer's own.
  if (window->isVisible()) {
    offerOnlyMoveMinimiseAndCloseAndTakeTheFocus(window);
    return;
  }
  askForFrameExtentsEarly(window);
  new OnceWhen(window, QEvent::Show, always, nameTheStartupAndOfferOnlyMoveMinimiseAndClose);
}

void keepStartupId() {
  startupIdOfThisStart() = qgetenv("DESKTOP_STARTUP_ID");
  activationTokenOfThisStart() = qgetenv("XDG_ACTIVATION_TOKEN");
  qunsetenv("XDG_ACTIVATION_TOKEN");
}

void centreOnScreen(QWidget* window) {
  if (window->isVisible()) {
    centreWhenShown(window);
    return;
  }
  // Placed once without the frame; centred with it when shown.
  centreFrame(window, Asking::nobody);
  new OnceWhen(window, QEvent::Show, always, centreWhenShown);
}

}  // namespace runtime
