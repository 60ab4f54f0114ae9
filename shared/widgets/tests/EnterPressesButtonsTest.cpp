// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Enter on the focused push button, with the filter the programs install at start: a plain
// button is pressed once by Return and by the keypad's Enter, as by Space; a default button
// and an auto-default one, which answer Enter themselves, are still pressed once; Enter
// with a modifier, and Enter in a text box, press nothing.
#include "EnterPressesButtons.h"
#include "QtPrinting.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class EnterPressesButtonsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    letEnterPressTheFocusedButton(*static_cast<QApplication*>(QCoreApplication::instance()));
  }

  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    for (QWidget* control : {static_cast<QWidget*>(plain_), static_cast<QWidget*>(byDefault_),
                             static_cast<QWidget*>(autoDefault_), static_cast<QWidget*>(box_)})
      layout->addWidget(control);
    byDefault_->setDefault(true);
    autoDefault_->setAutoDefault(true);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  // How many times `button` was pressed by the key, given to the focused `target`.
  int pressesBy(QPushButton* button, QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    target->setFocus();
    EXPECT_TRUE(target->hasFocus());
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::keyClick(target, key, modifiers);
    return static_cast<int>(clicks.count());
  }

  QWidget window_;
  QPushButton* plain_ = new QPushButton(QStringLiteral("Plain"));
  QPushButton* byDefault_ = new QPushButton(QStringLiteral("Default"));
  QPushButton* autoDefault_ = new QPushButton(QStringLiteral("Auto default"));
  QLineEdit* box_ = new QLineEdit;
};

TEST_F(EnterPressesButtonsTest, EnterAndSpacePressTheFocusedButtonOnce) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Case keys[] = {
      {"Return", Qt::Key_Return, {}},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
      {"Space", Qt::Key_Space, {}},
  };
  for (const Case& key : keys) {
    SCOPED_TRACE(key.name);
    for (QPushButton* button : {plain_, byDefault_, autoDefault_}) {
      SCOPED_TRACE(button->text());
      EXPECT_EQ(pressesBy(button, button, key.key, key.modifiers), 1);
    }
  }
}

TEST_F(EnterPressesButtonsTest, EnterWithAModifierOrInATextBoxPressesNothing) {
  EXPECT_EQ(pressesBy(plain_, plain_, Qt::Key_Return, Qt::ControlModifier), 0);
  EXPECT_EQ(pressesBy(plain_, plain_, Qt::Key_Return, Qt::AltModifier), 0);
  EXPECT_EQ(pressesBy(plain_, box_, Qt::Key_Return), 0);
}

TEST_F(EnterPressesButtonsTest, ADisabledButtonIsNotPressed) {
  plain_->setFocus();
  plain_->setEnabled(false);
  QSignalSpy clicks(plain_, &QPushButton::clicked);
  QTest::keyClick(plain_, Qt::Key_Return);
  EXPECT_EQ(clicks.count(), 0);
}

}  // namespace
