// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The fixture of the viewers' window tests: a private temporary folder, a recording
// xdg-open first on PATH, and the viewer's window opened in-process on the test display.
// Each test program is built for one viewer and says what that viewer should look like.
#pragma once

#include "BrowserPane.h"
#include "TestSupport.h"
#include "Viewer.h"
#include "frmMain.h"

#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// What a test program expects of the viewer it is built for.
struct ExpectedViewer {
  const viewers::Viewer* viewer;
  QString caption;
  QString pageFileName;
  int nicknames;
  QRect pane;  // pixels, in the window's client area
  QString iconFolder;
};
extern const ExpectedViewer kExpected;

class ViewerWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite();

  // Opens the window; with `waitForPage`, returns once its page has loaded.
  void openWindow(bool waitForPage = true);
  void closeWindow();

  QString pagePath() const { return temp_.path() + kExpected.pageFileName; }
  QByteArray pageResource() const;
  QString siteAddress() const { return QStringLiteral(VELMORA_SITE); }

  template <typename Control>
  Control* control(const QString& name) const {
    auto* found = window_->findChild<Control*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // Clicks the link label `name` and waits for the browser call it makes.
  void clickLink(const QString& name);

  testsupport::PrivateTempFolder temp_;
  testsupport::RecordingStandIn browser_{QStringLiteral("xdg-open")};
  std::unique_ptr<frmMain> window_;
  BrowserPane* pane_ = nullptr;
};
