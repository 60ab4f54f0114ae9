// The shared link label on a real (virtual) display: which mouse releases click it, how
// assistive technology sees it, and that it takes no keyboard focus.
#include "AccessibilityChecks.h"
#include "LinkLabel.h"

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a fresh window with one link in it. The window is the link's parent and deletes
// it, so the plain pointer must not be used once the window is gone.
class LinkLabelTest : public ::testing::Test {
protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(200, 80);
    link = new LinkLabel(QStringLiteral("Tell a friend!"), window.get());
    link->setObjectName(QStringLiteral("link"));
    link->move(20, 20);
    // The tests take their inside and outside points from the link's rect, so it has to have its
    // final size before the window is shown.
    link->adjustSize();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  std::unique_ptr<QWidget> window;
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

// The policy alone would not show a handler that calls setFocus itself, so a real click is tried
// as well.
TEST_F(LinkLabelTest, TakesNoFocusFromTheKeyboardOrTheMouse) {
  EXPECT_EQ(link->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(link, Qt::LeftButton);
  EXPECT_FALSE(link->hasFocus());
}

// The same interface is kept across the changes of text and name, which shows that the name is
// worked out at each query. An accessible name set explicitly wins over the text.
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
  // The spy has already counted the press, so a count still at 1 shows that asking for focus added
  // no click.
  accessible->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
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
