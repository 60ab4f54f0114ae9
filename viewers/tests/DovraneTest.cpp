// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Dovrane's own ways: its heading over the background picture, and the page file it leaves
// behind on closing.
#include "ViewerWindowTest.h"

#include <QLabel>
#include <QTest>

const ExpectedViewer kExpected{&viewers::kDovrane, QStringLiteral("Dovrane"), QStringLiteral("valentinenick.html"),
                               26, QRect(8, 131, 385, 349), QStringLiteral(":/ICON/dovrane/")};

namespace {

TEST_F(ViewerWindowTest, ClosingLeavesThePageFileInPlace) {
  openWindow();
  ASSERT_NO_FATAL_FAILURE(closeWindow());
  ASSERT_TRUE(browser_.waitForCalls(1));
  EXPECT_EQ(testsupport::readFileBytes(pagePath()), pageResource());
}

TEST_F(ViewerWindowTest, TheHeadingIsDrawnOverTheUnscaledBackgroundPicture) {
  openWindow();
  const QImage background = QImage(QString::fromLatin1(viewers::kDovraneBackground)).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(background.size(), QSize(400, 500));
  const QImage shown = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // A heart in each top corner, the gradient beside the heading and below the pane.
  for (const QPoint point : {QPoint(30, 30), QPoint(370, 30), QPoint(200, 10), QPoint(3, 495), QPoint(396, 300)}) {
    SCOPED_TRACE(point.x());
    EXPECT_EQ(shown.pixelColor(point), background.pixelColor(point));
  }
  EXPECT_NE(background.pixelColor(200, 10), background.pixelColor(200, 495));

  auto* title = control<QLabel>(QStringLiteral("Label3"));
  EXPECT_EQ(title->text(), QStringLiteral("Valentine's Day"));
  EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_FALSE(title->autoFillBackground());
  EXPECT_EQ(control<QLabel>(QStringLiteral("Label5"))->palette().color(QPalette::WindowText), QColor(220, 1, 6));
}

}  // namespace
