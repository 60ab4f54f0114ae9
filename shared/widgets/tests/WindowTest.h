// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The window of a program of the family, opened for a test of what it shows: the application
// set up as that program's, then the window made, shown and on the screen for each test.
#pragma once

#include "ProgramStart.h"

#include <QApplication>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace accessibility {

template <typename Window>
class WindowTest : public ::testing::Test {
protected:
  // Sets the application up as `program` does; for the test suite's SetUpTestSuite.
  static void setUpApplicationAs(const QString& program) {
    programstart::setUpApplication(*static_cast<QApplication*>(QCoreApplication::instance()), program);
  }

  // Makes the window from `arguments`, shows it and waits until it is on the screen.
  template <typename... Arguments>
  void openWindow(Arguments&&... arguments) {
    window = std::make_unique<Window>(std::forward<Arguments>(arguments)...);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  void TearDown() override { window.reset(); }

  std::unique_ptr<Window> window;
};

}  // namespace accessibility
