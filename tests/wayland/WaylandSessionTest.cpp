// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Velmora in a Wayland session without X (sway, no XWayland), driven by real pointer clicks
// through the compositor's seat: the tool a click starts opens in front with the focus, and a
// later click on its button has the compositor bring the running tool forward as its rules
// for activation say. The compositor learns that the user asked from the activation token
// of the click, which Velmora hands to the tool it starts and to the running one, and to no
// other program.
#include "SwaySession.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <string>

namespace {

using testsupport::SwaySession;
using testsupport::waitUntil;

// Velmora shows its window in well under a second, a tool as fast; a machine running the
// whole suite may take much longer.
constexpr std::chrono::seconds kStart(60);

// The middle of "Nickname Builder" in Velmora's window (its frame at 45,-30 twips, the
// button at 180,4590, 1410x405 in it).
const QPoint kBuilder((45 + 180 + 1410 / 2) / 15, (-30 + 4590 + 405 / 2) / 15);

// The first sway seen to raise a window it activates at the window's request.
constexpr int kSwayThatRaises = 110;

// The evdev code of the space bar.
constexpr int kSpaceKey = 57;

const QString kVelmora = QStringLiteral("Velmora");
const QString kSarnique = QStringLiteral("Sarnique");

// A program run for as long as the object lives, ended without its closing steps.
class RunningProgram {
public:
  RunningProgram(const QString& program, const QProcessEnvironment& environment) {
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(program, {});
  }
  // What it and the programs it started said so far.
  std::string said() { return process_.readAll().toStdString(); }
  // True when it has ended by itself, without an error, within `timeout`.
  bool endsCleanly(std::chrono::milliseconds timeout) {
    return process_.waitForFinished(static_cast<int>(timeout.count())) && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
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

// The tools Velmora started run in sessions of their own: each is ended when the test ends.
class ToolsEnded {
public:
  explicit ToolsEnded(const SwaySession& sway) : sway_(sway) {}
  ~ToolsEnded() {
    for (const testsupport::SwayView& view : sway_.views())
      if (view.title != kVelmora && view.processId > 0) ::kill(static_cast<pid_t>(view.processId), SIGKILL);
  }
  ToolsEnded(const ToolsEnded&) = delete;
  ToolsEnded& operator=(const ToolsEnded&) = delete;

private:
  const SwaySession& sway_;
};

// The value of `name` in the environment that process `processId` started with.
QByteArray startVariable(qint64 processId, const QByteArray& name) {
  QFile file(QStringLiteral("/proc/%1/environ").arg(processId));
  if (!file.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& entry : file.readAll().split('\0'))
    if (entry.startsWith(name + '=')) return entry.mid(name.size() + 1);
  return {};
}

// The windows as sway has them, for a failure's message.
std::string describe(const SwaySession& sway) {
  std::string text = "windows:";
  for (const testsupport::SwayView& view : sway.views())
    text += " \"" + view.title.toStdString() + "\" at " + std::to_string(view.contentTopLeft.x()) + "," +
            std::to_string(view.contentTopLeft.y()) + (view.focused ? " focused" : "") + (view.urgent ? " urgent" : "") + ";";
  return text + " topmost floating: " + sway.topmostFloating().toStdString();
}

bool isFocused(const SwaySession& sway, const QString& title) {
  const auto view = sway.view(title);
  return view && view->focused;
}

bool isUrgent(const SwaySession& sway, const QString& title) {
  const auto view = sway.view(title);
  return view && view->urgent;
}

TEST(WaylandSession, AToolStartedByAClickOpensInFrontWithTheFocusAndALaterClickBringsItForward) {
  const testsupport::PrivateTempFolder temp;
  SwaySession sway;
  if (!sway.failure().isEmpty()) {
    ASSERT_NE(sway.failure(), QStringLiteral("sway is not installed")) << "scripts/setup.sh installs sway";
    FAIL() << sway.failure().toStdString();
  }
  const ToolsEnded toolsEnded(sway);
  const testsupport::RecordingStandIn browser(QStringLiteral("xdg-open"));
  QProcessEnvironment environment = sway.clientEnvironment();
  // Velmora's own start token is Velmora's: the tool gets one of its own.
  environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("velmora-start"));
  RunningProgram velmora(QStringLiteral(VELMORA_PROGRAM), environment);
  ASSERT_TRUE(waitUntil([&] { return isFocused(sway, kVelmora) && sway.view(kVelmora)->titled; }, kStart))
      << "Velmora shows no window with the focus; " << describe(sway);
  const QPoint builder = sway.view(kVelmora).value_or(testsupport::SwayView{}).contentTopLeft + kBuilder;

  ASSERT_TRUE(sway.click(builder));
  ASSERT_TRUE(waitUntil([&] { return isFocused(sway, kSarnique); }, kStart)) << "the click starts Sarnique, with the focus; " << describe(sway) << "; Velmora said: " << velmora.said();
  EXPECT_EQ(sway.topmostFloating(), kSarnique) << "in front";
  const qint64 sarnique = sway.view(kSarnique).value_or(testsupport::SwayView{}).processId;
  const QByteArray token = startVariable(sarnique, "XDG_ACTIVATION_TOKEN");
  EXPECT_FALSE(token.isEmpty()) << "the click's activation token goes to the tool";
  EXPECT_NE(token, "velmora-start");

  // How sway brings a running window forward at its request depends on its setting
  // focus_on_window_activation; without the click's token, nothing at all happens.
  struct Rule {
    const char* setting;
    bool focused;  // else marked urgent, while Velmora keeps the focus
  };
  const Rule rules[] = {{"urgent", false}, {"focus", true}, {"smart", true}};
  for (const Rule& rule : rules) {
    SCOPED_TRACE(rule.setting);
    ASSERT_TRUE(sway.command(QStringLiteral("focus_on_window_activation ") + QLatin1String(rule.setting)));
    ASSERT_TRUE(sway.command(QStringLiteral("[title=\"^Sarnique$\"] urgent disable")));
    ASSERT_TRUE(sway.command(QStringLiteral("[title=\"^Velmora$\"] focus")));
    ASSERT_TRUE(waitUntil([&] { return isFocused(sway, kVelmora) && !isUrgent(sway, kSarnique); }));
    ASSERT_TRUE(sway.click(builder));
    if (rule.focused) {
      EXPECT_TRUE(waitUntil([&] { return isFocused(sway, kSarnique); }, kStart)) << "the click gives Sarnique the focus; " << describe(sway);
      // sway 1.7 gives the focus and leaves the window where it was in the stacking order;
      // 1.10 also raises it.
      if (sway.version() >= kSwayThatRaises) {
        EXPECT_EQ(sway.topmostFloating(), kSarnique) << "in front";
      }
    } else {
      EXPECT_TRUE(waitUntil([&] { return isUrgent(sway, kSarnique); }, kStart)) << "the click marks Sarnique urgent; " << describe(sway);
      EXPECT_TRUE(isFocused(sway, kVelmora)) << describe(sway);
    }
    EXPECT_EQ(sway.count(kSarnique), 1) << "the running tool is brought forward, not started again";
  }

  // The same by the keyboard: Space on the button that the clicks left with the focus.
  ASSERT_TRUE(sway.command(QStringLiteral("focus_on_window_activation focus")));
  ASSERT_TRUE(sway.command(QStringLiteral("[title=\"^Velmora$\"] focus")));
  ASSERT_TRUE(waitUntil([&] { return isFocused(sway, kVelmora); }));
  ASSERT_TRUE(sway.pressKey(kSpaceKey));
  EXPECT_TRUE(waitUntil([&] { return isFocused(sway, kSarnique); }, kStart)) << "Space gives Sarnique the focus; " << describe(sway);
  EXPECT_EQ(sway.count(kSarnique), 1);

  // Closed, Velmora opens the publisher's page in the browser, which gets no token: the
  // tokens of the clicks were the tool's.
  ASSERT_TRUE(sway.command(QStringLiteral("[title=\"^Velmora$\"] kill")));
  ASSERT_TRUE(browser.waitForCalls(1, kStart)) << "Velmora opens no page when closed";
  for (const QByteArray& entry : browser.lastEnvironment()) EXPECT_FALSE(entry.startsWith("XDG_ACTIVATION_TOKEN=")) << entry.toStdString();
  // And Velmora ends cleanly, the browser it started perhaps still running: a thread of
  // Velmora's that waits for the browser's end may outlive the program's own objects.
  EXPECT_TRUE(velmora.endsCleanly(std::chrono::milliseconds(kStart))) << velmora.said();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
