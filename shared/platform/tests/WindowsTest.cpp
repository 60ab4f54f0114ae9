// FindWindowA and SetForegroundWindow against windows of other processes, run once on a
// bare display and once under a window manager that reparents its clients.
#include "OtherProgramWindow.h"
#include "TestSupport.h"
#include "X11Probe.h"
#include "modAPI.h"

#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using modAPI::FindWindowA;
using modAPI::HWND;
using modAPI::SetForegroundWindow;

// A window of another program, opened by the test helper.
class OtherProgramWindow : public testsupport::OtherProgramWindow {
public:
  explicit OtherProgramWindow(const QString& title, bool wmNameOnly = false)
      : testsupport::OtherProgramWindow(QStringLiteral(PLATFORM_TEST_HELPER), title, wmNameOnly) {}
};

bool found(const char* title, HWND expected) {
  return testsupport::waitUntil([&] { return FindWindowA(nullptr, title) == expected; });
}

TEST(FindWindowA, FindsAnotherProgramsWindowByItsExactTitleOnly) {
  OtherProgramWindow sarnique(QStringLiteral("Sarnique"));
  OtherProgramWindow accented(QStringLiteral("Gostrel \u00e9\u2665"));
  OtherProgramWindow legacy(QStringLiteral("Brimsey caf\u00e9"), true);
  ASSERT_NE(sarnique.id(), 0u);
  ASSERT_NE(accented.id(), 0u);
  ASSERT_NE(legacy.id(), 0u);
  EXPECT_TRUE(found("Sarnique", sarnique.id()));
  EXPECT_TRUE(found("Gostrel \xc3\xa9\xe2\x99\xa5", accented.id())) << "_NET_WM_NAME in UTF-8";
  EXPECT_TRUE(found("Brimsey caf\xc3\xa9", legacy.id())) << "WM_NAME only, in Latin-1";
  for (const char* near : {"Sarniqu", "Sarnique ", "sarnique", "Sarnique2", "", "Gostrel"})
    EXPECT_EQ(FindWindowA(nullptr, near), 0u) << '"' << near << '"';
  EXPECT_EQ(FindWindowA("SomeClass", "Sarnique"), 0u);
  EXPECT_EQ(FindWindowA(nullptr, nullptr), 0u);
}

TEST(FindWindowA, AWindowThatWasClosedOrWhoseProgramEndedIsNotFound) {
  OtherProgramWindow withdrawn(QStringLiteral("Withdrawn tool"));
  ASSERT_TRUE(found("Withdrawn tool", withdrawn.id()));
  withdrawn.withdraw();
  EXPECT_TRUE(found("Withdrawn tool", 0));

  OtherProgramWindow ended(QStringLiteral("Ended tool"));
  ASSERT_TRUE(found("Ended tool", ended.id()));
  ended.end();
  EXPECT_TRUE(found("Ended tool", 0));
}

TEST(FindWindowA, OurOwnQtWindowCountsWhileShown) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("Own window"));
  window.show();
  EXPECT_TRUE(found("Own window", window.winId()));
  window.close();
  EXPECT_TRUE(found("Own window", 0));
}

TEST(SetForegroundWindow, ActivatesTheWindowOfAnotherProgram) {
  OtherProgramWindow first(QStringLiteral("First tool"));
  OtherProgramWindow second(QStringLiteral("Second tool"));
  ASSERT_TRUE(found("First tool", first.id()));
  ASSERT_TRUE(found("Second tool", second.id()));
  const testsupport::X11Probe probe;
  for (const OtherProgramWindow* target : {&first, &second, &first}) {
    EXPECT_TRUE(SetForegroundWindow(target->id()));
    if (probe.hasWindowManager()) {
      EXPECT_TRUE(testsupport::waitUntil([&] { return probe.activeWindow() == target->id(); }))
          << "_NET_ACTIVE_WINDOW";
    } else {
      EXPECT_TRUE(testsupport::waitUntil([&] { return probe.inputFocus() == target->id(); })) << "input focus";
    }
  }
}

TEST(SetForegroundWindow, AMinimizedWindowIsFoundAndBroughtBack) {
  const testsupport::X11Probe probe;
  if (!probe.hasWindowManager()) GTEST_SKIP() << "only a window manager minimizes windows";
  OtherProgramWindow tool(QStringLiteral("Minimized tool"));
  OtherProgramWindow other(QStringLiteral("Other tool"));
  ASSERT_TRUE(found("Other tool", other.id()));
  tool.iconify();
  ASSERT_TRUE(testsupport::waitUntil([&] { return !probe.isViewable(tool.id()); }));
  ASSERT_EQ(FindWindowA(nullptr, "Minimized tool"), tool.id());
  EXPECT_TRUE(SetForegroundWindow(tool.id()));
  EXPECT_TRUE(testsupport::waitUntil([&] { return probe.isViewable(tool.id()) && probe.activeWindow() == tool.id(); }));
}

TEST(SetForegroundWindow, AWindowThatIsGoneIsReportedAndHarmless) {
  OtherProgramWindow tool(QStringLiteral("Short-lived tool"));
  const HWND id = tool.id();
  ASSERT_TRUE(found("Short-lived tool", id));
  tool.end();
  ASSERT_TRUE(found("Short-lived tool", 0));
  EXPECT_FALSE(SetForegroundWindow(id));
  EXPECT_FALSE(SetForegroundWindow(0));
}

}  // namespace
