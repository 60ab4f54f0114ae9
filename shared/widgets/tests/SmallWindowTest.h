// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// A test of a shared widget on a small window of its own on the screen: the test's SetUp
// puts the widget on `window` and then shows it.
#pragma once

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class SmallWindowTest : public ::testing::Test {
protected:
  SmallWindowTest() : window(std::make_unique<QWidget>()) { window->resize(200, 80); }

  // Shows the window and waits until it is on the screen.
  void showWindow() {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // Makes the window the active one and waits until it is, so that it has the keyboard.
  void activateWindow() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  std::unique_ptr<QWidget> window;
};
