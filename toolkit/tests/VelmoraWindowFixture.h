// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Velmora's window for a test, opened as the program opens it: the application set up as
// Velmora's, the window shown and its first page loaded, in a private temporary folder.
#pragma once

#include "BrowserPane.h"
#include "PaneTestSupport.h"
#include "ProgramStart.h"
#include "TestSupport.h"
#include "frmMain.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class VelmoraWindowFixture : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    programstart::setUpApplication(*static_cast<QApplication*>(QCoreApplication::instance()),
                                   QStringLiteral("Velmora"));
  }

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(openWindow()); }

  void openWindow() {
    window_ = std::make_unique<frmMain>();
    pane_ = window_->findChild<BrowserPane*>(QStringLiteral("WB"));
    ASSERT_NE(pane_, nullptr);
    QObject::connect(pane_, &BrowserPane::BeforeNavigate2, [this] { ++navigations_; });
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_TRUE(panetest::waitForDocumentAfter(pane_, [] {}));
  }

  // The page file the window writes and shows.
  QString pagePath() const { return temp_.path() + QStringLiteral("tmp5625.htm"); }

  testsupport::PrivateTempFolder temp_;
  std::unique_ptr<frmMain> window_;
  BrowserPane* pane_ = nullptr;
  int navigations_ = 0;  // the pages the pane began to load
};
