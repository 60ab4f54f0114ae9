// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Velmora's help, its web links and its closing on a real display, with a recording
// xdg-open first on PATH standing in for the default browser.
#include "BrowserPane.h"
#include "PaneTestSupport.h"
#include "ProgramStart.h"
#include "RuntimeServices.h"
#include "TestSupport.h"
#include "VelmoraWindowFixture.h"
#include "WithoutPermissionOverride.h"
#include "frmMain.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const panetest::PreparePaneEnvironment preparedEnvironment;

const QString kSite = QStringLiteral(VELMORA_SITE);

// Compared with the box's text as a whole, so the CR LF pairs and blank lines count as well.
const QString kHelpText = QStringLiteral(
    "1. Click on a category name to the left to view the nicknames in that category.\r\n\r\n"
    "2. When you find a nickname that you want to use in MSN Messenger, highlight the text using your mouse "
    "and copy it by pressing CTRL+C on your keyboard.\r\n\r\n"
    "3. Set it as your MSN Messenger display name by pasting the text into the name textbox in the MSN "
    "Messenger Options dialog.");

class HelpAndLinksTest : public VelmoraWindowFixture {
protected:
  QString owner() const { return QString::number(window_->winId()); }

  // The addresses the browser was given, each with the owner window it was told.
  QList<std::pair<QString, QString>> opened() const {
    QList<std::pair<QString, QString>> result;
    // All arguments are joined, so a call with an extra one would not match a plain address.
    for (const testsupport::Invocation& call : browser_.calls())
      result << std::pair{call.arguments.join(QLatin1Char(' ')), call.windowId};
    return result;
  }

  // Nothing more reaches the browser for a while.
  void expectNoMoreThan(qsizetype count) {
    // An absence cannot be waited for, hence a fixed half second with the event loop running. The
    // count is the total since the fixture was made, not since the last check.
    QTest::qWait(500);
    EXPECT_EQ(browser_.calls().size(), count);
  }

  void clickTellAFriend() {
    auto* label2 = window_->findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_NE(label2, nullptr);
    QTest::mouseClick(label2, Qt::LeftButton, {}, label2->rect().center());
  }

  void clickButton(const QString& name) {
    auto* button = window_->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  testsupport::RecordingStandIn browser_{QStringLiteral("xdg-open")};
};

TEST_F(HelpAndLinksTest, HelpShowsItsTwoBoxesAndOpensTheGuideOnlyOnYes) {
  // Help must leave the page file alone, so its bytes are compared after each answer.
  const QByteArray pageBefore = testsupport::readFileBytes(pagePath());
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
    // Calls add up over both answers: the count stays 0 after No and goes from 0 to 1 after Yes.
    const qsizetype callsBefore = browser_.calls().size();
    panetest::MessageBoxCatcher catcher(answer);
    clickButton(QStringLiteral("cmdHelp"));
    ASSERT_TRUE(catcher.waitForBoxes(2));

    ASSERT_EQ(catcher.seen().size(), 2);
    EXPECT_EQ(catcher.seen()[0].text, kHelpText);
    EXPECT_EQ(catcher.seen()[0].title, QStringLiteral("Help"));
    EXPECT_EQ(catcher.seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(catcher.seen()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(catcher.seen()[1].text, QStringLiteral("More help is available online. View online help?"));
    EXPECT_EQ(catcher.seen()[1].title, QStringLiteral("More Help"));
    EXPECT_EQ(catcher.seen()[1].icon, QMessageBox::Question);
    EXPECT_EQ(catcher.seen()[1].buttons, QMessageBox::Yes | QMessageBox::No);

    if (answer == QMessageBox::Yes) {
      ASSERT_TRUE(browser_.waitForCalls(int(callsBefore) + 1));
      EXPECT_EQ(opened().last(), std::pair(kSite + QStringLiteral("/velmora-guide.html"), owner()));
    }
    expectNoMoreThan(callsBefore + (answer == QMessageBox::Yes ? 1 : 0));
    // Checked again after the half-second wait, which would have let a third box appear.
    EXPECT_EQ(catcher.seen().size(), 2);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(testsupport::readFileBytes(pagePath()), pageBefore);
  }
}

// Each opener runs by itself, so two quick clicks may be recorded in either order: each
// click's call is awaited before the next click.
TEST_F(HelpAndLinksTest, SubmitAndTellAFriendOpenTheirPagesWithVelmoraAsTheOwner) {
  clickButton(QStringLiteral("cmdSubmit"));
  ASSERT_TRUE(browser_.waitForCalls(1));
  ASSERT_NO_FATAL_FAILURE(clickTellAFriend());
  ASSERT_TRUE(browser_.waitForCalls(2));
  clickButton(QStringLiteral("cmdSubmit"));
  ASSERT_TRUE(browser_.waitForCalls(3));
  const QList<std::pair<QString, QString>> expected = {
      {kSite + QStringLiteral("/submit-velmora.html"), owner()},
      {kSite + QStringLiteral("/refer/"), owner()},
      {kSite + QStringLiteral("/submit-velmora.html"), owner()},
  };
  EXPECT_EQ(opened(), expected);
  expectNoMoreThan(3);
  EXPECT_TRUE(window_->isVisible());
}

// The link comes last in the Tab order, after the page: Shift+Tab from the first button
// reaches it, Enter and Space open the tell-a-friend page with Velmora as the owner, and Tab
// from the page's last stop (where Shift+Tab from the link enters the page) comes back to it.
TEST_F(HelpAndLinksTest, TellAFriendIsReachedByTabAfterThePageAndEnterOrSpaceFollowsIt) {
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  auto* link = window_->findChild<QLabel*>(QStringLiteral("Label2"));
  auto* firstButton = window_->findChild<QPushButton*>(QStringLiteral("cmdMenu(0)"));
  ASSERT_TRUE(link && firstButton);
  QWidget* page = pane_->focusProxy() ? pane_->focusProxy() : pane_;
  const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  };
  firstButton->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(testsupport::waitUntil([link] { return link->hasFocus(); }));

  press(Qt::Key_Return);
  press(Qt::Key_Space);
  ASSERT_TRUE(browser_.waitForCalls(2));
  const std::pair tellAFriend{kSite + QStringLiteral("/refer/"), owner()};
  EXPECT_EQ(opened(), (QList<std::pair<QString, QString>>{tellAFriend, tellAFriend}));

  press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(testsupport::waitUntil([page] { return page->hasFocus(); }));
  ASSERT_TRUE(testsupport::waitUntil([this] {
    return panetest::evaluate(pane_, QStringLiteral("document.activeElement !== document.body")).toBool();
  })) << "the page's last link has the page's focus";
  press(Qt::Key_Tab);
  EXPECT_TRUE(testsupport::waitUntil([link] { return link->hasFocus(); })) << "from the page to the link";
  press(Qt::Key_Tab);
  EXPECT_TRUE(firstButton->hasFocus()) << "and round to the first button";
}

// Closing after another address was opened, with the page file in place or already gone:
// the file is gone afterwards and the home page opens, without any message.
TEST_F(HelpAndLinksTest, ClosingDeletesThePageFileAndOpensTheHomePage) {
  for (const bool alreadyGone : {false, true}) {
    SCOPED_TRACE(alreadyGone ? "page file already gone" : "page file in place");
    // The first pass uses the window from SetUp; the second finds it reset and opens its own.
    if (window_ == nullptr) {
      ASSERT_NO_FATAL_FAILURE(openWindow());
    }
    // The first pass goes from 0 calls to 1 for the submit page and 2 for the home page; the
    // second starts at 2 and ends at 4.
    const qsizetype callsBefore = browser_.calls().size();
    clickButton(QStringLiteral("cmdSubmit"));
    ASSERT_TRUE(browser_.waitForCalls(int(callsBefore) + 1));
    ASSERT_TRUE(QFileInfo::exists(pagePath()));
    if (alreadyGone) {
      ASSERT_TRUE(QFile::remove(pagePath()));
    }
    // Saved while the window is open, since the home page must be opened with the id it had then.
    const QString closedOwner = owner();

    panetest::MessageBoxCatcher catcher;
    EXPECT_TRUE(window_->close());
    ASSERT_TRUE(browser_.waitForCalls(int(callsBefore) + 2));
    EXPECT_EQ(opened().last(), std::pair(kSite + QStringLiteral("/"), closedOwner));
    EXPECT_FALSE(QFileInfo::exists(pagePath()));
    expectNoMoreThan(callsBefore + 2);
    EXPECT_TRUE(catcher.seen().isEmpty());
    window_.reset();
  }
}

// A page file that cannot be deleted: the closing says which file stayed and still opens
// the home page.
TEST_F(HelpAndLinksTest, APageFileThatCannotBeDeletedOnClosingIsReported) {
  const QString folder = temp_.path();
  const QString closedOwner = owner();
  ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
  panetest::MessageBoxCatcher catcher;
  {
    const WithoutPermissionOverride asAnOrdinaryUser;
    window_->close();
  }
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_EQ(catcher.seen().size(), 1);
  EXPECT_TRUE(catcher.seen()[0].text.contains(pagePath())) << catcher.seen()[0].text;
  EXPECT_TRUE(catcher.seen()[0].text.contains(QStringLiteral("cannot be deleted")));
  ASSERT_TRUE(browser_.waitForCalls(1));
  EXPECT_EQ(opened(), (QList<std::pair<QString, QString>>{{kSite + QStringLiteral("/"), closedOwner}}));
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace
