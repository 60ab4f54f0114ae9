// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The built program as Velmora runs it: copied to the temporary folder as "202.EXE" and
// started from there, found by its caption, driven with xdotool from outside, and closed
// through the window manager.
#include "TestSupport.h"
#include "Twips.h"
#include "X11Probe.h"
#include "modAPI.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::runCommand;

// Frame1 lies at 45, -45 in the client area; the buttons' places are inside it.
void clickInFrame(modAPI::HWND window, int leftTwips, int topTwips) {
  runCommand(u"xdotool"_s, {u"mousemove"_s, u"--sync"_s, u"--window"_s, QString::number(window),
                         QString::number(twips::toPixels(45 + leftTwips)),
                         QString::number(twips::toPixels(-45 + topTwips)), u"click"_s, u"1"_s});
}

modAPI::HWND findBrimsey() { return modAPI::FindWindowA(nullptr, "Brimsey"); }

QString copyToTemporaryFolder() {
  const QString copy = testsupport::copyProgramToTemporaryFolder(QStringLiteral(BRIMSEY_PROGRAM), u"202.EXE"_s);
  EXPECT_FALSE(copy.isEmpty());
  return copy;
}

TEST(BrimseyProgram, NeedsNothingFromTheBuildTreeAndNoBrowserEngine) {
  const QString libraries = runCommand(u"ldd"_s, {copyToTemporaryFolder()});
  ASSERT_FALSE(libraries.isEmpty());
  EXPECT_FALSE(libraries.contains(u"not found"_s)) << libraries;
  EXPECT_FALSE(libraries.contains(QStringLiteral(VELMORA_BUILD_TREE))) << libraries;
  EXPECT_FALSE(libraries.contains(u"WebEngine"_s)) << libraries;
}

TEST(BrimseyProgram, RunsFromTheTemporaryFolderCentredGeneratesCopiesAndEndsOnClose) {
  QProcess brimsey;
  brimsey.setWorkingDirectory(QDir::tempPath());
  brimsey.start(copyToTemporaryFolder(), {});
  ASSERT_TRUE(brimsey.waitForStarted());
  ASSERT_TRUE(testsupport::waitUntil([] { return findBrimsey() != 0; }, std::chrono::seconds(30)));
  const modAPI::HWND window = findBrimsey();

  // The client area's place on the screen, as the X server has it.
  const QRect client = testsupport::X11Probe().clientAreaOf(window);
  EXPECT_EQ(client.size(), QSize(304, 121));
  // Centred on the 1280 x 1024 screen; the title bar above pushes the client area down.
  EXPECT_NEAR(client.x() + client.width() / 2.0, 640, 5);
  EXPECT_NEAR(client.y() + client.height() / 2.0, 512, 30);

  // The focus is on "Generate": the space bar presses it. Then "Copy to Clipboard".
  runCommand(u"xdotool"_s, {u"windowactivate"_s, u"--sync"_s, QString::number(window)});
  runCommand(u"xdotool"_s, {u"key"_s, u"--window"_s, QString::number(window), u"space"_s});
  clickInFrame(window, 2220 + 847, 1065 + 187);
  const QRegularExpression name(u"^[BCDFGHJKLMNPQRSTVWXZ]([aeiouy][bcdfghjklmnpqrstvwxz]){2}[a-z]{0,4}$"_s);
  EXPECT_TRUE(testsupport::waitUntil(
      [&name] { return name.match(QGuiApplication::clipboard()->text()).hasMatch(); }))
      << QGuiApplication::clipboard()->text();

  ASSERT_TRUE(testsupport::closeThroughTheWindowManager(window));
  ASSERT_TRUE(brimsey.waitForFinished(20000));
  EXPECT_EQ(brimsey.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(brimsey.exitCode(), 0);
  EXPECT_EQ(findBrimsey(), 0u);
}

}  // namespace
