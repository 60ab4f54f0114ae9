// Each program's main window as the desktop sees it, read back with Xlib: an ordinary
// window (type NORMAL, transient for nothing, not kept out of the taskbar or the pager)
// that opens in front with the focus while another program's window had it, lies on the
// screen, and, where the window manager lets the user minimise it, is brought back.
#include "TestSupport.h"
#include "modAPI.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Xlib's macros (None, Bool, ...) clash with names in the headers above: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using modAPI::HWND;

// A program of the family starts in well under a second, a browser program in a few; a
// machine running the whole suite may take longer.
constexpr std::chrono::seconds kStart(60);

constexpr long kNormalState = 1;
constexpr long kIconicState = 3;

struct Program {
  const char* caption;
  const char* path;
};

const Program kPrograms[] = {
    {"Velmora", VELMORA_PROGRAM}, {"Dovrane", DOVRANE_PROGRAM}, {"Pellisk", PELLISK_PROGRAM},
    {"Sarnique", SARNIQUE_PROGRAM}, {"Gostrel", GOSTREL_PROGRAM}, {"Brimsey", BRIMSEY_PROGRAM},
};

// Our own look at the display.
class DisplayProbe {
public:
  DisplayProbe() : display_(XOpenDisplay(nullptr)) {}
  ~DisplayProbe() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  DisplayProbe(const DisplayProbe&) = delete;
  DisplayProbe& operator=(const DisplayProbe&) = delete;

  bool hasWindowManager() const { return !longs(root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty(); }

  std::vector<std::string> atomNames(HWND window, const char* property) const {
    std::vector<std::string> names;
    for (long atom : longs(window, property, XA_ATOM)) {
      char* name = XGetAtomName(display_, static_cast<Atom>(atom));
      if (name == nullptr) continue;
      names.emplace_back(name);
      XFree(name);
    }
    return names;
  }

  std::optional<Window> transientFor(HWND window) const {
    Window owner = 0;
    if (XGetTransientForHint(display_, window, &owner) == 0) return std::nullopt;
    return owner;
  }

  bool listedAsClient(HWND window) const {
    const std::vector<long> clients = longs(root(), "_NET_CLIENT_LIST", XA_WINDOW);
    return std::find(clients.begin(), clients.end(), static_cast<long>(window)) != clients.end();
  }

  long wmState(HWND window) const {
    const Atom wmState = XInternAtom(display_, "WM_STATE", False);
    const std::vector<long> state = longs(window, "WM_STATE", wmState);
    return state.empty() ? 0 : state.front();
  }

  // The window that has the focus: the active window under a window manager, else the
  // input focus.
  HWND focused() const {
    if (hasWindowManager()) {
      const std::vector<long> active = longs(root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
      return active.empty() ? 0 : static_cast<HWND>(active.front());
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus;
  }

  // The window's frame (the child of the root holding it) on the screen.
  QRect frameOf(HWND window) const {
    Window current = window;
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
    return QRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                 attributes.height + 2 * attributes.border_width);
  }

  QRect screen() const {
    return QRect(0, 0, DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_)));
  }

  // As a taskbar's minimise would.
  void minimise(HWND window) const {
    XIconifyWindow(display_, window, DefaultScreen(display_));
    XFlush(display_);
  }

private:
  Window root() const { return DefaultRootWindow(display_); }

  std::vector<long> longs(Window window, const char* property, Atom type) const {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 1024, False, type,
                           &actualType, &format, &count, &remaining, &data) == Success &&
        actualType == type && format == 32) {
      const auto* values = reinterpret_cast<const long*>(data);
      items.assign(values, values + count);
    }
    if (data != nullptr) XFree(data);
    return items;
  }

  Display* display_;
};

bool contains(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A window of another program, that has the focus when a program of the family starts.
class ForeignWindow {
public:
  ForeignWindow() {
    process_.start(QStringLiteral(PLATFORM_TEST_HELPER), {QStringLiteral("window"), QStringLiteral("Elsewhere")});
    testsupport::waitUntil([&] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; });
    const QString line = QString::fromUtf8(process_.readLine());
    if (line.startsWith(QStringLiteral("ready "))) id_ = line.mid(6).trimmed().toULongLong();
  }
  ~ForeignWindow() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished(3000);
  }
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;

  HWND id() const { return id_; }

private:
  QProcess process_;
  HWND id_ = 0;
};

// A program of the family running for as long as the object lives; ended without its
// closing steps (Velmora and the viewers would open the publisher's site on closing).
class RunningProgram {
public:
  explicit RunningProgram(const Program& program) { process_.start(QString::fromLocal8Bit(program.path), {}); }
  ~RunningProgram() {
    process_.kill();
    process_.waitForFinished(10000);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

private:
  QProcess process_;
};

TEST(DesktopWindow, EachProgramOpensAnOrdinaryWindowInFrontWithTheFocus) {
  const testsupport::PrivateTempFolder temp;
  const DisplayProbe probe;
  const ForeignWindow foreign;
  ASSERT_NE(foreign.id(), 0u);
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.caption);
    modAPI::SetForegroundWindow(foreign.id());
    ASSERT_TRUE(testsupport::waitUntil([&] { return probe.focused() == foreign.id(); }))
        << "the other program's window has the focus before the start";

    const RunningProgram running(program);
    ASSERT_TRUE(testsupport::waitUntil([&] { return modAPI::FindWindowA(nullptr, program.caption) != 0; }, kStart))
        << "no window titled " << program.caption;
    const HWND window = modAPI::FindWindowA(nullptr, program.caption);

    EXPECT_EQ(probe.atomNames(window, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{"_NET_WM_WINDOW_TYPE_NORMAL"});
    EXPECT_FALSE(probe.transientFor(window).has_value()) << "transient for " << probe.transientFor(window).value_or(0);
    EXPECT_TRUE(testsupport::waitUntil([&] { return probe.focused() == window; }))
        << "the window opens in front and takes the focus, not " << probe.focused() << " (the window is " << window
        << ", the other program's " << foreign.id() << ")";
    if (!probe.hasWindowManager()) continue;

    for (const char* hiding : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
      EXPECT_FALSE(contains(probe.atomNames(window, "_NET_WM_STATE"), hiding)) << hiding;
    EXPECT_TRUE(probe.listedAsClient(window)) << "in the window manager's list for taskbars and Alt+Tab";
    const QRect frame = probe.frameOf(window);
    EXPECT_TRUE(probe.screen().contains(frame)) << "frame " << frame.x() << "," << frame.y() << " "
                                                << frame.width() << "x" << frame.height();

    // The window has no minimise box; a window manager may still let the user minimise it
    // (openbox does, metacity does not), and then it must stay within reach.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !probe.atomNames(window, "_NET_WM_ALLOWED_ACTIONS").empty(); }));
    if (!contains(probe.atomNames(window, "_NET_WM_ALLOWED_ACTIONS"), "_NET_WM_ACTION_MINIMIZE")) continue;
    probe.minimise(window);
    EXPECT_TRUE(testsupport::waitUntil([&] { return probe.wmState(window) == kIconicState; })) << "minimised";
    EXPECT_TRUE(probe.listedAsClient(window)) << "still listed once minimised";
    EXPECT_FALSE(contains(probe.atomNames(window, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_EQ(modAPI::FindWindowA(nullptr, program.caption), window) << "still found once minimised";
    modAPI::SetForegroundWindow(window);
    EXPECT_TRUE(testsupport::waitUntil([&] { return probe.wmState(window) == kNormalState && probe.focused() == window; }))
        << "brought back with the focus";
  }
}

}  // namespace
