// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Each program's main window as the desktop sees it, read back with Xlib: an ordinary
// window (type NORMAL, transient for nothing, not kept out of the taskbar or the pager)
// that opens in front with the focus while another program's window had it, lies on the
// screen, may be minimised but neither maximised nor resized, and is brought back.
#include "OtherProgramWindow.h"
#include "TestSupport.h"
#include "X11Probe.h"
#include "modAPI.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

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

bool contains(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}


// A program of the family running for as long as the object lives, with `changes` made to
// our environment; ended without its closing steps (Velmora and the viewers would open the
// publisher's site on closing).
class RunningProgram {
public:
  explicit RunningProgram(const Program& program, const QProcessEnvironment& changes = {}) {
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(changes);
    process_.setProcessEnvironment(variables);
    process_.start(QString::fromLocal8Bit(program.path), {});
  }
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
  const testsupport::X11Probe probe;
  const testsupport::OtherProgramWindow foreign(QStringLiteral(PLATFORM_TEST_HELPER), QStringLiteral("Elsewhere"));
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

    // Both window managers follow the window's hints (metacity to the letter): the user may
    // minimise it, and it stays within reach.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !probe.atomNames(window, "_NET_WM_ALLOWED_ACTIONS").empty(); }));
    const std::vector<std::string> actions = probe.atomNames(window, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(contains(actions, "_NET_WM_ACTION_MINIMIZE"));
    for (const char* withheld : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
      EXPECT_FALSE(contains(actions, withheld)) << withheld;
    // The program's own request for the focus at its start may still be on its way and undo
    // a minimise that came before it: the user would minimise again.
    bool minimised = false;
    for (int attempt = 0; attempt < 5 && !minimised; ++attempt) {
      probe.minimise(window);
      minimised = testsupport::waitUntil([&] { return probe.wmState(window) == kIconicState; }, std::chrono::seconds(2));
    }
    EXPECT_TRUE(minimised);
    EXPECT_TRUE(probe.listedAsClient(window)) << "still listed once minimised";
    EXPECT_FALSE(contains(probe.atomNames(window, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_EQ(modAPI::FindWindowA(nullptr, program.caption), window) << "still found once minimised";
    modAPI::SetForegroundWindow(window);
    EXPECT_TRUE(testsupport::waitUntil([&] { return probe.wmState(window) == kNormalState && probe.focused() == window; }))
        << "brought back with the focus";
  }
}

// The device pixels of a device-independent length, at the ratio the test runs at.
int devicePixels(int pixels) {
  bool ok = false;
  double ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  if (!ok) ratio = 1.0;
  bool screenOk = false;
  const double screenRatio = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS").toDouble(&screenOk);
  if (screenOk) ratio *= screenRatio;
  return static_cast<int>(pixels * ratio);
}

// A click through the X server at `x`, `y` (device-independent pixels) in `window`.
void clickInWindow(HWND window, int x, int y) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                            QString::number(window), QString::number(devicePixels(x)),
                                            QString::number(devicePixels(y)), QStringLiteral("click"),
                                            QStringLiteral("1")});
  ASSERT_TRUE(xdotool.waitForFinished(10000));
  EXPECT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

// A desktop that exports QT_QPA_PLATFORM=wayland and also has an X display (XWayland): the
// programs run on X11 there, so that Velmora finds the tool it started, and each click on a
// tool button is one tool, brought to the front by the next click.
TEST(DesktopWindow, OnAWaylandDesktopWithAnXDisplayEachToolButtonStartsOneTool) {
  const testsupport::X11Probe probe;
  if (probe.hasWindowManager()) GTEST_SKIP() << "the copies are counted among the root's children";
  const testsupport::PrivateTempFolder temp;
  QProcessEnvironment onWayland;
  onWayland.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
  const RunningProgram velmora(kPrograms[0], onWayland);
  ASSERT_TRUE(testsupport::waitUntil([&] { return modAPI::FindWindowA(nullptr, "Velmora") != 0; }, kStart))
      << "Velmora shows no window";
  const HWND velmoraWindow = modAPI::FindWindowA(nullptr, "Velmora");
  // The middle of "Nickname Builder" (its frame at 45,-30 twips, the button at 180,4590,
  // 1410x405 in it).
  constexpr int kBuilderX = (45 + 180 + 1410 / 2) / 15;
  constexpr int kBuilderY = (-30 + 4590 + 405 / 2) / 15;

  clickInWindow(velmoraWindow, kBuilderX, kBuilderY);
  ASSERT_TRUE(testsupport::waitUntil([&] { return modAPI::FindWindowA(nullptr, "Sarnique") != 0; }, kStart))
      << "the click started no Sarnique";
  const HWND sarnique = modAPI::FindWindowA(nullptr, "Sarnique");
  modAPI::SetForegroundWindow(velmoraWindow);
  ASSERT_TRUE(testsupport::waitUntil([&] { return probe.focused() == velmoraWindow; }));

  clickInWindow(velmoraWindow, kBuilderX, kBuilderY);
  EXPECT_TRUE(testsupport::waitUntil([&] { return probe.focused() == sarnique; }))
      << "the second click brings the running Sarnique to the front";
  EXPECT_EQ(probe.mappedTopLevelsTitled("Sarnique"), 1);
  // The tool runs on by itself.
  probe.endProgramOf(sarnique);
  EXPECT_TRUE(testsupport::waitUntil([&] { return modAPI::FindWindowA(nullptr, "Sarnique") == 0; }));
}

}  // namespace
