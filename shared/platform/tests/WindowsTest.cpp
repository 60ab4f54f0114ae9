// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// FindWindowA and SetForegroundWindow against windows of other processes, run once on a
// bare display and once under a window manager that reparents its clients.
#include "OtherProgramWindow.h"
#include "TestSupport.h"
#include "X11Probe.h"
#include "modAPI.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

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

TEST(FindWindowA, FindsTheClientBelowAFrameBreadthFirstAndWhileNotWithdrawn) {
  if (testsupport::X11Probe().hasWindowManager()) GTEST_SKIP() << "the window manager keeps a client list";
  constexpr long kNormal = 1;
  constexpr long kIconic = 3;
  constexpr long kWithdrawn = 0;
  struct Case {
    const char* title;
    int depth;
    long state;
    bool found;
  };
  const Case cases[] = {
      {"Framed tool", 1, kNormal, true},      {"Deeply framed tool", 4, kNormal, true},
      {"Iconic framed tool", 2, kIconic, true}, {"Withdrawn framed tool", 1, kWithdrawn, false},
      {"Too deeply framed tool", 5, kNormal, false},
  };
  testsupport::HandMadeFrames frames;
  std::vector<unsigned long> clients;
  for (const Case& one : cases) clients.push_back(frames.clientBelow(frames.frame(), one.depth, one.title, one.state));
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    SCOPED_TRACE(cases[index].title);
    EXPECT_EQ(FindWindowA(nullptr, cases[index].title), cases[index].found ? clients[index] : 0u);
  }

  // Of two clients under one frame, the shallower one counts, even when the deeper one lies
  // below the first of the frame's children.
  const unsigned long frame = frames.frame();
  frames.clientBelow(frame, 2, "Doubly framed tool", kNormal);
  const unsigned long shallow = frames.clientBelow(frame, 1, "Doubly framed tool", kNormal);
  EXPECT_EQ(FindWindowA(nullptr, "Doubly framed tool"), shallow);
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

// A click into one of our windows that asks for another program's window comes to the window
// manager as a pager's request (source 2) with the click's time, by which the manager tells
// it from a program's request for the focus.
TEST(SetForegroundWindow, AsksTheManagerWithTheClicksTime) {
  const testsupport::X11Probe probe;
  if (probe.hasWindowManager()) GTEST_SKIP() << "a window manager answers the requests itself";
  QWidget window;
  window.setWindowTitle(QStringLiteral("Clicked window"));
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const long before = probe.userTime(window.winId());
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                            QString::number(window.winId()), QStringLiteral("20"),
                                            QStringLiteral("20"), QStringLiteral("click"), QStringLiteral("1")});
  ASSERT_TRUE(xdotool.waitForFinished(10000));
  ASSERT_TRUE(testsupport::waitUntil([&] { return probe.userTime(window.winId()) != before; }))
      << "Qt tells the click's time";
  const long clicked = probe.userTime(window.winId());

  OtherProgramWindow tool(QStringLiteral("Requested tool"));
  ASSERT_TRUE(found("Requested tool", tool.id()));
  const testsupport::ActivationListener manager;
  ASSERT_TRUE(SetForegroundWindow(tool.id()));
  const std::vector<long> request = manager.activationRequestFor(tool.id()).value_or(std::vector<long>{});
  ASSERT_EQ(request.size(), 3u) << "no activation request";
  EXPECT_EQ(request[0], 2) << "source indication";
  EXPECT_EQ(request[1], clicked) << "timestamp";
}

// Runs the test helper with `arguments` where there is no X display (a Wayland session),
// on a platform that needs none, in the private temporary folder of the test.
void startWithoutADisplay(QProcess& helper, const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  helper.setProcessEnvironment(environment);
  helper.start(QStringLiteral(PLATFORM_TEST_HELPER), arguments);
}

bool says(QProcess& helper, QByteArray& heard, const QByteArray& line) {
  return testsupport::waitUntil([&] {
    heard += helper.readAllStandardOutput();
    return heard.contains(line + '\n');
  });
}

// "<caption>" found, and asked to the front, by another program without an X display.
QByteArray askedToTheFront(const QString& caption) {
  QProcess finder;
  startWithoutADisplay(finder, {QStringLiteral("front"), caption});
  finder.waitForFinished(20000);
  return finder.readAllStandardOutput().trimmed();
}

// Without an X display, the family's own main windows are still found by their captions,
// and brought to the front, by the programs of the family; a window that is gone is not.
TEST(FindWindowA, WithoutAnXDisplayTheFamilysWindowsAnswerToTheirCaptions) {
  const testsupport::PrivateTempFolder temp;
  QProcess tool;
  startWithoutADisplay(tool, {QStringLiteral("answering-window"), QStringLiteral("Sarnique \u2665")});
  QByteArray heard;
  ASSERT_TRUE(says(tool, heard, "elsewhere")) << tool.readAllStandardError().toStdString();
  EXPECT_EQ(askedToTheFront(QStringLiteral("Sarniqu")), "not found");
  EXPECT_EQ(askedToTheFront(QStringLiteral("Sarnique \u2665")), "brought");
  EXPECT_TRUE(says(tool, heard, "activated")) << "brought to the front";

  tool.closeWriteChannel();
  ASSERT_TRUE(tool.waitForFinished(20000));
  EXPECT_EQ(askedToTheFront(QStringLiteral("Sarnique \u2665")), "not found") << "once the program ended";

  // A program that died left its socket behind: the next copy answers in its place.
  QProcess again;
  startWithoutADisplay(again, {QStringLiteral("answering-window"), QStringLiteral("Sarnique \u2665")});
  QByteArray heardAgain;
  ASSERT_TRUE(says(again, heardAgain, "elsewhere"));
  again.kill();
  again.waitForFinished(20000);
  QProcess next;
  startWithoutADisplay(next, {QStringLiteral("answering-window"), QStringLiteral("Sarnique \u2665")});
  QByteArray heardNext;
  ASSERT_TRUE(says(next, heardNext, "elsewhere"));
  EXPECT_EQ(askedToTheFront(QStringLiteral("Sarnique \u2665")), "brought");
  EXPECT_TRUE(says(next, heardNext, "activated"));
  next.closeWriteChannel();
  next.waitForFinished(20000);
}

// A temporary folder deep enough that a socket's own address (108 bytes at most) could not
// name a file in it still carries the family's channel.
TEST(FindWindowA, WithoutAnXDisplayWindowsAnswerFromADeepTemporaryFolder) {
  const testsupport::PrivateTempFolder temp;
  const QString deep = temp.path() + QString(90, QLatin1Char('d')) + QLatin1Char('/') + QString(90, QLatin1Char('e'));
  ASSERT_TRUE(QDir().mkpath(deep));
  for (const QString& folder : {QFileInfo(deep).path(), deep})
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_LT(deep.size() + 1, static_cast<int>(modAPI::kLongestTempPath));
  const testsupport::ScopedVariable tmpdir("TMPDIR", QFile::encodeName(deep));

  QProcess tool;
  startWithoutADisplay(tool, {QStringLiteral("answering-window"), QStringLiteral("Gostrel")});
  QByteArray heard;
  ASSERT_TRUE(says(tool, heard, "elsewhere")) << tool.readAllStandardError().toStdString();
  EXPECT_EQ(askedToTheFront(QStringLiteral("Gostrel")), "brought");
  EXPECT_TRUE(says(tool, heard, "activated")) << "brought to the front";
  tool.closeWriteChannel();
  ASSERT_TRUE(tool.waitForFinished(20000));
  EXPECT_EQ(askedToTheFront(QStringLiteral("Gostrel")), "not found") << "once the program ended";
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
