// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The built program as Velmora runs it: copied to the temporary folder as "203.EXE" and
// started from there, found by its caption, driven with xdotool from outside under a window
// manager, and ended with "Exit"; Enter on its buttons.
#include "TestSupport.h"
#include "Twips.h"
#include "X11Probe.h"
#include "modAPI.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::runCommand;

// Clicks the client-area point (in twips) of `window`.
void clickAt(modAPI::HWND window, int leftTwips, int topTwips) {
  runCommand(u"xdotool"_s, {u"mousemove"_s, u"--sync"_s, u"--window"_s, QString::number(window),
                         QString::number(twips::toPixels(leftTwips)),
                         QString::number(twips::toPixels(topTwips)), u"click"_s, u"1"_s});
}

modAPI::HWND findSarnique() { return modAPI::FindWindowA(nullptr, "Sarnique"); }

QString copyToTemporaryFolder() {
  const QString copy = testsupport::copyProgramToTemporaryFolder(QStringLiteral(SARNIQUE_PROGRAM), u"203.EXE"_s);
  EXPECT_FALSE(copy.isEmpty());
  return copy;
}

TEST(SarniqueProgram, NeedsNothingFromTheBuildTreeAndNoBrowserEngine) {
  const QString libraries = runCommand(u"ldd"_s, {copyToTemporaryFolder()});
  ASSERT_FALSE(libraries.isEmpty());
  EXPECT_FALSE(libraries.contains(u"not found"_s)) << libraries.toStdString();
  EXPECT_FALSE(libraries.contains(QStringLiteral(VELMORA_BUILD_TREE))) << libraries.toStdString();
  EXPECT_FALSE(libraries.contains(u"WebEngine"_s)) << libraries.toStdString();
}

TEST(SarniqueProgram, RunsFromTheTemporaryFolderCopiesClearsAndEndsOnExit) {
  QProcess sarnique;
  sarnique.setWorkingDirectory(QDir::tempPath());
  sarnique.start(copyToTemporaryFolder(), {});
  ASSERT_TRUE(sarnique.waitForStarted());
  ASSERT_TRUE(testsupport::waitUntil([] { return findSarnique() != 0; }, std::chrono::seconds(30)));
  const modAPI::HWND window = findSarnique();

  EXPECT_EQ(testsupport::X11Probe().clientAreaOf(window).size(), QSize(698, 344));

  runCommand(u"xdotool"_s, {u"windowactivate"_s, u"--sync"_s, QString::number(window)});
  runCommand(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"20"_s, u"Ozzy"_s});
  // "Copy" beside Spaced Hacker (Command4, inside Frame1 at 68, 870).
  clickAt(window, 68 + 8985 + 480, 870 + 2715 + 165);
  EXPECT_TRUE(testsupport::waitUntil(
      [] { return QGuiApplication::clipboard()->text() == u"o z z \u00FF "_s; }))
      << QGuiApplication::clipboard()->text().toStdString();

  // "Clear" (Command8) leaves the clipboard alone; "Copy" beside the emptied Alternate box
  // (Command1) then leaves nothing to paste.
  clickAt(window, 8895 + 480, 315 + 165);
  QTest::qWait(300);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"o z z \u00FF "_s);
  clickAt(window, 68 + 3960 + 480, 870 + 870 + 165);
  EXPECT_TRUE(testsupport::waitUntil([] { return QGuiApplication::clipboard()->text().isEmpty(); }))
      << QGuiApplication::clipboard()->text().toStdString();

  // "Exit" (Command7).
  clickAt(window, 9030 + 667, 4635 + 210);
  ASSERT_TRUE(sarnique.waitForFinished(20000));
  EXPECT_EQ(sarnique.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(sarnique.exitCode(), 0);
  EXPECT_EQ(findSarnique(), 0u);
}

// Enter presses the focused button, from the keyboard alone: Return on the "Copy" beside the
// Alternate box, then the keypad's Enter on "Exit".
TEST(SarniqueProgram, EnterPressesTheFocusedButton) {
  QProcess sarnique;
  sarnique.start(copyToTemporaryFolder(), {});
  ASSERT_TRUE(sarnique.waitForStarted());
  ASSERT_TRUE(testsupport::waitUntil([] { return findSarnique() != 0; }, std::chrono::seconds(30)));
  const modAPI::HWND window = findSarnique();
  QGuiApplication::clipboard()->setText(u"before"_s);

  runCommand(u"xdotool"_s, {u"windowactivate"_s, u"--sync"_s, QString::number(window)});
  runCommand(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"20"_s, u"Ozzy"_s});
  // From the nickname box, five steps to Command1 and eight more to Command7.
  const auto tabs = [](int count) {
    QStringList keys{u"key"_s, u"--delay"_s, u"20"_s};
    for (int step = 0; step < count; ++step) keys << u"Tab"_s;
    return keys;
  };
  runCommand(u"xdotool"_s, tabs(5) << u"Return"_s);
  EXPECT_TRUE(testsupport::waitUntil(
      [] { return QGuiApplication::clipboard()->text().compare(u"ozzy"_s, Qt::CaseInsensitive) == 0; }))
      << QGuiApplication::clipboard()->text().toStdString();

  runCommand(u"xdotool"_s, tabs(8) << u"KP_Enter"_s);
  EXPECT_TRUE(sarnique.waitForFinished(20000)) << "Exit was pressed";
  if (sarnique.state() != QProcess::NotRunning) sarnique.kill();
}

}  // namespace
