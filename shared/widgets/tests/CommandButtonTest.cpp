// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The command button on a real (virtual) display: a press held down is shown pressed, a
// click's handlers run before the button's raised look is painted (and, for a click whose
// release was already waiting, before any paint), with the button's updates on (a message
// box they show repaints it), and the raised look is painted afterwards, whether or not
// the release made a click.
#include "CommandButton.h"
#include "SmallWindowTest.h"

#include <QEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the paints of one widget, and of those the ones that show it raised.
class PaintCounter : public QObject {
public:
  explicit PaintCounter(QPushButton* button) : button_(button) { button->installEventFilter(this); }

  int paints = 0;
  int raisedPaints = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == button_ && event->type() == QEvent::Paint) {
      ++paints;
      if (!button_->isDown()) ++raisedPaints;
    }
    return false;
  }

private:
  QPushButton* button_;
};

class CommandButtonTest : public SmallWindowTest {
protected:
  void SetUp() override {
    button = new CommandButton(QStringLiteral("Nickname &Builder"), window.get());
    button->setGeometry(20, 20, 120, 30);
    ASSERT_NO_FATAL_FAILURE(showWindow());
  }

  // Presses the button and waits until it is shown pressed, as during a user's click.
  void pressAndWaitForThePressedLook(PaintCounter& counter) {
    const int before = counter.paints;
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }));
  }

  CommandButton* button = nullptr;
};

TEST_F(CommandButtonTest, TheClickIsHandledBeforeTheRaisedLookIsPainted) {
  PaintCounter counter(button);
  pressAndWaitForThePressedLook(counter);
  const int paintsAtRelease = counter.paints;
  int paintsBeforeTheHandler = -1;
  bool updatesOnInTheHandler = false;
  QObject::connect(button, &QPushButton::clicked, [&] {
    paintsBeforeTheHandler = counter.paints - paintsAtRelease;
    updatesOnInTheHandler = button->updatesEnabled();
  });
  QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
  EXPECT_EQ(paintsBeforeTheHandler, 0);
  EXPECT_TRUE(updatesOnInTheHandler);
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.raisedPaints > 0; }));
  EXPECT_FALSE(button->isDown());
}

TEST_F(CommandButtonTest, AClickWhoseReleaseWasWaitingIsHandledBeforeAnyPaint) {
  PaintCounter counter(button);
  int paintsBeforeTheHandler = -1;
  QObject::connect(button, &QPushButton::clicked, [&] { paintsBeforeTheHandler = counter.paints; });
  QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
  QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
  EXPECT_EQ(paintsBeforeTheHandler, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.raisedPaints > 0; }));
  EXPECT_EQ(counter.paints, counter.raisedPaints);
  EXPECT_TRUE(button->updatesEnabled());
}

TEST_F(CommandButtonTest, EveryReleaseEndsWithTheButtonPaintedRaised) {
  struct Release {
    const char* what;
    QPoint at;
    int clicks;
  };
  const Release releases[] = {
      {"inside: a click", QPoint(60, 15), 1},
      {"outside: no click", QPoint(150, 45), 0},
  };
  for (const Release& release : releases) {
    SCOPED_TRACE(release.what);
    PaintCounter counter(button);
    QSignalSpy clicked(button, &QPushButton::clicked);
    pressAndWaitForThePressedLook(counter);
    counter.raisedPaints = 0;
    QTest::mouseRelease(button, Qt::LeftButton, {}, release.at);
    EXPECT_EQ(clicked.count(), release.clicks);
    EXPECT_TRUE(button->updatesEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.raisedPaints > 0; }));
  }
}

TEST_F(CommandButtonTest, AReleaseWithoutAPressLeavesUpdatesOn) {
  QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
  EXPECT_TRUE(button->updatesEnabled());
}

}  // namespace
