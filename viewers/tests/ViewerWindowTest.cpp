// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "ViewerWindowTest.h"

#include "PaneTestSupport.h"
#include "ProgramStart.h"
#include "RuntimeServices.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

const panetest::PreparePaneEnvironment preparedEnvironment;

}  // namespace

void ViewerWindowTest::SetUpTestSuite() {
  programstart::setUpApplication(*static_cast<QApplication*>(QCoreApplication::instance()),
                                 kExpected.caption);
}

void ViewerWindowTest::openWindow(bool waitForPage) {
  window_ = std::make_unique<frmMain>(*kExpected.viewer);
  pane_ = window_->findChild<BrowserPane*>(QStringLiteral("WB"));
  ASSERT_NE(pane_, nullptr);
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  if (waitForPage) {
    ASSERT_TRUE(panetest::waitForDocumentAfter(pane_, [] {}));
  }
}

void ViewerWindowTest::closeWindow() {
  ASSERT_TRUE(window_->close());
  ASSERT_TRUE(testsupport::waitUntil([this] { return !window_->isVisible(); }));
}

QByteArray ViewerWindowTest::pageResource() const { return runtime::loadResourceBytes("CUSTOM", 101); }

void ViewerWindowTest::clickLink(const QString& name) {
  const qsizetype callsBefore = browser_.calls().size();
  QTest::mouseClick(control<QLabel>(name), Qt::LeftButton);
  ASSERT_TRUE(browser_.waitForCalls(int(callsBefore) + 1)) << name;
}
