// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Pellisk's own ways: its white band with the smiley, and the page file it deletes on
// closing, quietly also when the file has gone already.
#include "ViewerWindowTest.h"

#include "PaneTestSupport.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QTest>

// Drives a real Pellisk window in-process, then checks the page file, the recorded browser calls
// or the widgets. The shared fixture reads kExpected, so it is defined outside the unnamed
// namespace, where ViewerWindowTest.cpp can link to it. GoogleTest builds a new fixture for each
// test, so the call counts start afresh.
const ExpectedViewer kExpected{&viewers::kPellisk, QStringLiteral("Pellisk"), QStringLiteral("funnynick.html"),
                               77, QRect(3, 127, 394, 353), QStringLiteral(":/ICON/family/")};

namespace {

TEST_F(ViewerWindowTest, ClosingOpensTheSiteAndDeletesThePageFile) {
  openWindow();
  ASSERT_TRUE(QFile::exists(pagePath()));
  ASSERT_NO_FATAL_FAILURE(closeWindow());
  ASSERT_TRUE(browser_.waitForCalls(1));
  EXPECT_EQ(browser_.calls()[0].arguments, QStringList{siteAddress()});
  EXPECT_FALSE(QFile::exists(pagePath()));
}

TEST_F(ViewerWindowTest, ClosingAfterThePageFileWasRemovedEndsQuietly) {
  openWindow();
  ASSERT_TRUE(QFile::remove(pagePath()));
  panetest::MessageBoxCatcher catcher;
  ASSERT_NO_FATAL_FAILURE(closeWindow());
  ASSERT_TRUE(browser_.waitForCalls(1));
  // The browser call may come before a late message box or a second call; this pause gives either
  // time to appear before the checks below.
  QTest::qWait(300);
  EXPECT_TRUE(catcher.seen().isEmpty());
  EXPECT_EQ(browser_.calls().size(), 1);
}

TEST_F(ViewerWindowTest, TheWhiteBandHoldsTheTitleAndTheSmiley) {
  openWindow();
  auto* band = control<QFrame>(QStringLiteral("Frame1"));
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->geometry(), QRect(-1, -7, 404, 106));
  const QImage shown = window_->grab().toImage();
  EXPECT_EQ(shown.pixelColor(20, 40), QColor(Qt::white));
  // The band starts at y = -7 and is 106 high, so its last row is y = 98: the sample at y = 40
  // lies on it, this one at 115 below it.
  EXPECT_NE(shown.pixelColor(20, 115), QColor(Qt::white));

  auto* smiley = control<QLabel>(QStringLiteral("Image1"));
  ASSERT_NE(smiley, nullptr);
  EXPECT_EQ(smiley->parentWidget(), band);
  EXPECT_EQ(smiley->pixmap().size(), QSize(110, 93));
  EXPECT_EQ(smiley->toolTip(), QStringLiteral("Pellisk!"));
  EXPECT_EQ(control<QLabel>(QStringLiteral("Label3"))->parentWidget(), band);
  EXPECT_EQ(control<QLabel>(QStringLiteral("Label2"))->parentWidget(), window_.get());
}

}  // namespace
