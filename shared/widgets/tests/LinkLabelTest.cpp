// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The shared link label on a real (virtual) display: which mouse releases and keys click it,
// its place in the Tab order (also after a focus proxy that comes later), its focus mark,
// and how assistive technology sees it.
#include "AccessibilityChecks.h"
#include "LinkLabel.h"
#include "SmallWindowTest.h"
#include "TestSupport.h"

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class LinkLabelTest : public SmallWindowTest {
protected:
  void SetUp() override {
    link = new LinkLabel(QStringLiteral("Tell a friend!"), window.get());
    link->setObjectName(QStringLiteral("link"));
    link->move(20, 20);
    link->adjustSize();
    ASSERT_NO_FATAL_FAILURE(showWindow());
  }

  LinkLabel* link = nullptr;
};

// The press always lands inside the link, so a row differs only in its button and in where that
// button is let go.
TEST_F(LinkLabelTest, OnlyALeftButtonReleasedInsideClicks) {
  const QPoint inside = link->rect().center();
  // QRect's bottomRight is the last pixel still inside, so 5 more each way is clearly past both
  // edges.
  const QPoint outside = link->rect().bottomRight() + QPoint(5, 5);
  struct Release {
    const char* what;
    Qt::MouseButton button;
    QPoint releasedAt;
    int clicks;
  };
  const Release releases[] = {
      {"left button inside", Qt::LeftButton, inside, 1},
      {"right button inside", Qt::RightButton, inside, 0},
      {"middle button inside", Qt::MiddleButton, inside, 0},
      {"left button pressed inside, released outside", Qt::LeftButton, outside, 0},
  };
  for (const Release& release : releases) {
    SCOPED_TRACE(release.what);
    // A new spy for each row starts its count at zero, so a click from an earlier row cannot leak
    // into this one.
    QSignalSpy clicked(link, &LinkLabel::clicked);
    QTest::mousePress(link, release.button, {}, inside);
    QTest::mouseRelease(link, release.button, {}, release.releasedAt);
    EXPECT_EQ(clicked.count(), release.clicks);
  }
}

TEST_F(LinkLabelTest, EnterOrSpaceClicksTheFocusedLinkAndNoOtherKeyDoes) {
  struct Key {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    int clicks;
  };
  const Key keys[] = {
      {"Return", Qt::Key_Return, Qt::NoModifier, false, 1},
      {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, false, 1},
      {"Space", Qt::Key_Space, Qt::NoModifier, false, 1},
      {"Return held down", Qt::Key_Return, Qt::NoModifier, true, 0},
      {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, false, 0},
      {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, false, 0},
      {"a letter", Qt::Key_A, Qt::NoModifier, false, 0},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, false, 0},
  };
  auto* before = new QPushButton(QStringLiteral("Before"), window.get());
  before->show();
  placeLinksInTabOrderAfter(before, {link});
  ASSERT_NO_FATAL_FAILURE(activateWindow());
  link->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(link->hasFocus());
  for (const Key& key : keys) {
    SCOPED_TRACE(key.what);
    QSignalSpy clicked(link, &LinkLabel::clicked);
    QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, QString(), key.autoRepeat);
    QApplication::sendEvent(link, &press);
    EXPECT_EQ(clicked.count(), key.clicks);
  }
}

// Unplaced, a link takes no focus; placed after a control, Tab reaches it from there and
// goes on round, while a click on it leaves the focus where it was.
TEST_F(LinkLabelTest, TakesTheFocusOnlyFromTheTabKeyAndOnlyOncePlaced) {
  auto* before = new QPushButton(QStringLiteral("Before"), window.get());
  before->show();
  EXPECT_EQ(link->focusPolicy(), Qt::NoFocus);
  placeLinksInTabOrderAfter(before, {link});
  EXPECT_EQ(link->focusPolicy(), Qt::TabFocus);

  ASSERT_NO_FATAL_FAILURE(activateWindow());
  before->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_TRUE(link->hasFocus());
  QTest::keyClick(link, Qt::Key_Tab);
  EXPECT_TRUE(before->hasFocus());
  QTest::mouseClick(link, Qt::LeftButton);
  EXPECT_TRUE(before->hasFocus());
}

// A control whose focus proxy comes later, as a browser pane's inner widget does: the link
// takes no focus until the proxy has come, then follows it, and the window's first focus
// goes to the proxy rather than to the link that stands first in the window's ring.
TEST_F(LinkLabelTest, FollowsAFocusProxyThatComesLaterAndLeavesItTheFirstFocus) {
  auto* pane = new QWidget(window.get());
  pane->setGeometry(20, 40, 100, 30);
  pane->show();
  placeLinksInTabOrderAfter(pane, {link});
  EXPECT_EQ(link->focusPolicy(), Qt::NoFocus) << "nothing to follow yet";

  auto* inner = new QLineEdit(pane);
  pane->setFocusProxy(inner);
  inner->show();
  ASSERT_TRUE(testsupport::waitUntil([this] { return link->focusPolicy() == Qt::TabFocus; }));
  EXPECT_EQ(window->focusWidget(), inner);

  ASSERT_NO_FATAL_FAILURE(activateWindow());
  EXPECT_TRUE(inner->hasFocus());
  QTest::keyClick(inner, Qt::Key_Tab);
  EXPECT_TRUE(link->hasFocus());
  QTest::keyClick(link, Qt::Key_Tab);
  EXPECT_TRUE(inner->hasFocus());
}

// How many pixels of `row` in `image` have the colour `colour`.
int pixelsOfColourInRow(const QImage& image, int row, QColor colour) {
  int count = 0;
  for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, row) == colour ? 1 : 0;
  return count;
}

// The mark is a dotted line in the text colour along the label's edges, inside the label,
// which keeps its place and size.
TEST_F(LinkLabelTest, AFocusedLinkShowsADottedFrameInItsTextColourWithinItsOwnBox) {
  const QColor red(255, 0, 0);
  QPalette palette = link->palette();
  palette.setColor(QPalette::WindowText, red);
  link->setPalette(palette);
  auto* before = new QPushButton(QStringLiteral("Before"), window.get());
  before->show();
  placeLinksInTabOrderAfter(before, {link});
  const QRect place = link->geometry();
  const QImage unfocused = link->grab().toImage();

  ASSERT_NO_FATAL_FAILURE(activateWindow());
  link->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(link->hasFocus());
  const QImage focused = link->grab().toImage();
  EXPECT_EQ(link->geometry(), place);
  const int ratio = qRound(focused.devicePixelRatio());
  EXPECT_EQ(pixelsOfColourInRow(unfocused, 0, red), 0) << "no mark without the focus";
  EXPECT_GE(pixelsOfColourInRow(focused, 0, red), focused.width() / (3 * ratio)) << "a dotted top edge";
  EXPECT_GE(pixelsOfColourInRow(focused, focused.height() - 1, red), focused.width() / (3 * ratio)) << "and bottom edge";
}

TEST_F(LinkLabelTest, IsALinkNamedByItsTextWhosePressActionClicksIt) {
  QAccessibleInterface* accessible = accessibility::interfaceOf(link);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Link);
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Tell a friend!"));
  EXPECT_TRUE(accessible->state().linked);
  EXPECT_FALSE(accessible->state().focusable);

  link->setText(QStringLiteral("Submit Nicknames"));
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Submit Nicknames"));
  link->setAccessibleName(QStringLiteral("Submit your own nicknames"));
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Submit your own nicknames"));

  QSignalSpy clicked(link, &LinkLabel::clicked);
  accessibility::pressThroughAccessibility(accessible);
  EXPECT_EQ(clicked.count(), 1);

  auto* before = new QPushButton(QStringLiteral("Before"), window.get());
  before->show();
  placeLinksInTabOrderAfter(before, {link});
  EXPECT_TRUE(accessible->state().focusable) << "once the Tab key reaches it";
  ASSERT_NO_FATAL_FAILURE(activateWindow());
  accessible->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
  EXPECT_TRUE(link->hasFocus());
  EXPECT_TRUE(accessible->state().focused);
  EXPECT_EQ(clicked.count(), 1) << "only press clicks the link";
}

// The size is asserted before links[0] is read, as an empty list would make that access invalid.
// The last check compares whole lists, so an additional reachable control fails it too.
TEST_F(LinkLabelTest, AppearsInItsWindowsTreeAsTheOneReachableControl) {
  const std::vector<QAccessibleInterface*> links = accessibility::withRole(window.get(), QAccessible::Link);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]->object(), link);
  EXPECT_EQ(accessibility::reachableControls(window.get()), links);
}

}  // namespace
