// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The fixed main window: its size from twips, its frame centred on the screen (or its title
// bar on a screen too small for it), and what it offers the window manager; run on a bare
// display and under window managers that reparent their clients into frames with title bars.
#include "RuntimeServices.h"
#include "TestSupport.h"
#include "Twips.h"
#include "X11Probe.h"

#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Our own look at the display, to check what the layer told the X server.
class DisplayProbe : public testsupport::X11Probe {
public:
  std::vector<long> motifHints(WId window) const { return longs(window, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS"); }

  // The names of the actions the window manager allows on the window.
  std::vector<std::string> allowedActions(WId window) const { return atomNames(window, "_NET_WM_ALLOWED_ACTIONS"); }
};

struct MainWindowCase {
  const char* name;
  int width;   // twips
  int height;  // twips
  bool centredBeforeMade;  // centreOnScreen before makeFixedMainWindow, as one window does
};

// Shows the fixed main window and waits until it is on the screen in its frame (under a
// window manager, until Qt knows the frame).
void showFramed(QWidget& window, const DisplayProbe& probe) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  if (!probe.hasWindowManager()) return;
  ASSERT_TRUE(testsupport::waitUntil([&] { return window.frameGeometry().height() > window.height(); }))
      << "the window manager gave the window no frame";
}

// Where the frame belongs along one axis of the available area: centred where it fits
// (the start in half pixels, as the frame's length may be odd), else at the area's start,
// which keeps the title bar on the screen.
int expectedStartInHalfPixels(int length, int availableStart, int availableLength) {
  if (length > availableLength) return 2 * availableStart;
  return 2 * availableStart + availableLength - length;
}

// How far, in half pixels, the window's frame is from its place on the available part of
// its screen (along the axis where it is farther).
int offPlace(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect available = window.screen()->availableGeometry();
  const int across = 2 * frame.x() - expectedStartInHalfPixels(frame.width(), available.x(), available.width());
  const int down = 2 * frame.y() - expectedStartInHalfPixels(frame.height(), available.y(), available.height());
  return std::max(std::abs(across), std::abs(down));
}

TEST(FixedMainWindow, ItsWholeFrameIsCentredOnTheScreenOrItsTitleBarOnTheScreen) {
  const MainWindowCase cases[] = {
      {"even size", 4500, 3000, false},
      {"odd size", 7125, 5145, false},
      {"centred before it was made a main window", 6000, 4500, true},
      // Velmora's size: larger than a 640x480 screen.
      {"larger than a small screen", 10590, 8310, false},
      {"taller than a small screen only", 6000, 8310, false},
  };
  const DisplayProbe probe;
  for (const MainWindowCase& main : cases) {
    SCOPED_TRACE(main.name);
    QWidget window;
    window.setWindowTitle(QString::fromLatin1(main.name));
    if (main.centredBeforeMade) runtime::centreOnScreen(&window);
    runtime::makeFixedMainWindow(&window, twips::size(main.width, main.height));
    if (!main.centredBeforeMade) runtime::centreOnScreen(&window);
    showFramed(window, probe);

    EXPECT_EQ(window.size(), twips::size(main.width, main.height));
    // Once framed, the window may still be on its way to its place (when the window manager
    // told its frame late): the place is awaited, and checked.
    testsupport::waitUntil([&] { return offPlace(window) <= 2; }, std::chrono::seconds(2));
    const QRect frame = window.frameGeometry();
    EXPECT_LE(offPlace(window), 2) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                   << frame.height();
  }
}

TEST(FixedMainWindow, OffersMovingMinimisingAndClosingOnly) {
  const DisplayProbe probe;
  QWidget window;
  window.setWindowTitle(QStringLiteral("Main window"));
  runtime::makeFixedMainWindow(&window, twips::size(4500, 3000));
  showFramed(window, probe);

  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  // Functions: move, minimise and close; decorations: border, title, window menu and
  // minimise box.
  EXPECT_EQ(probe.motifHints(window.winId()), (std::vector<long>{1 | 2, 4 | 8 | 32, 2 | 8 | 16 | 32, 0, 0}));
  if (!probe.hasWindowManager()) return;
  ASSERT_TRUE(testsupport::waitUntil([&] { return !probe.allowedActions(window.winId()).empty(); }));
  const std::vector<std::string> actions = probe.allowedActions(window.winId());
  for (const char* offered : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_MINIMIZE"})
    EXPECT_NE(std::find(actions.begin(), actions.end(), offered), actions.end()) << offered;
  for (const char* withheld : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
    EXPECT_EQ(std::find(actions.begin(), actions.end(), withheld), actions.end()) << withheld;
}

}  // namespace
