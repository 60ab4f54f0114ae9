// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The two programs themselves, started as processes under a window manager: each writes
// its own page, and closing its window through the window manager opens the site with the
// window as owner, ends the program, and leaves (Dovrane) or deletes (Pellisk) the page file.
#include "TestSupport.h"
#include "modAPI.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Program {
  const char* executable;
  const char* caption;
  QString pageFileName;
  const char* builtPage;  // the page the build made, as the program must carry it
  bool pageFileStays;
};

void closeThroughTheWindowManager(modAPI::HWND window) { ASSERT_TRUE(testsupport::closeThroughTheWindowManager(window)); }

TEST(ViewerProgramTest, EachProgramShowsItsPageAndClosesThroughTheWindowManager) {
  const QList<Program> programs = {
      {DOVRANE_EXECUTABLE, "Dovrane", QStringLiteral("valentinenick.html"), DOVRANE_PAGE, true},
      {PELLISK_EXECUTABLE, "Pellisk", QStringLiteral("funnynick.html"), PELLISK_PAGE, false},
  };
  for (const Program& program : programs) {
    SCOPED_TRACE(program.caption);
    testsupport::PrivateTempFolder temp;
    testsupport::RecordingStandIn browser(QStringLiteral("xdg-open"));
    const QString pagePath = temp.path() + program.pageFileName;
    testsupport::writeFileBytes(pagePath, QByteArray(64 * 1024, 'x'));

    QProcess viewer;
    viewer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    viewer.start(QString::fromLocal8Bit(program.executable), {});
    ASSERT_TRUE(viewer.waitForStarted());
    modAPI::HWND window = 0;
    EXPECT_TRUE(testsupport::waitUntil([&] { return (window = modAPI::FindWindowA(nullptr, program.caption)) != 0; }));
    EXPECT_EQ(testsupport::readFileBytes(pagePath), testsupport::readFileBytes(QString::fromLocal8Bit(program.builtPage)));

    if (window != 0) {
      ASSERT_NO_FATAL_FAILURE(closeThroughTheWindowManager(window));
    }
    EXPECT_TRUE(viewer.waitForFinished(10000));
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0);
    ASSERT_TRUE(browser.waitForCalls(1));
    EXPECT_EQ(browser.calls()[0].arguments, QStringList{QStringLiteral(VELMORA_SITE)});
    EXPECT_EQ(browser.calls()[0].windowId, QString::number(window));
    EXPECT_EQ(QFile::exists(pagePath), program.pageFileStays);
    if (viewer.state() != QProcess::NotRunning) viewer.kill();
    viewer.waitForFinished();
  }
}

}  // namespace
