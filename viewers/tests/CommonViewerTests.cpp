// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// What Dovrane and Pellisk do alike, on a real display: the page file written at start, the
// window's shape, the three links and the closing as seen by a recording xdg-open, the
// browser's own context menu and copy keys, and a page file that cannot be written.
#include "ViewerWindowTest.h"

#include "PaneTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

#include <sys/stat.h>

namespace {

TEST_F(ViewerWindowTest, AnOldPageFileIsReplacedAtStartByExactlyThePageResource) {
  // Longer than the page, so that a write without the deletion would leave its tail behind.
  testsupport::writeFileBytes(pagePath(), QByteArray(64 * 1024, 'x'));
  openWindow();

  EXPECT_EQ(testsupport::readFileBytes(pagePath()), pageResource());
  EXPECT_EQ(panetest::evaluate(pane_, QStringLiteral("document.querySelectorAll('li').length")).toInt(),
            kExpected.nicknames);
  EXPECT_EQ(panetest::evaluate(pane_, QStringLiteral("document.title")).toString(), kExpected.caption);
  EXPECT_EQ(QUrl(panetest::shownAddress(pane_)).toLocalFile(), pagePath());
}

TEST_F(ViewerWindowTest, TheWindowIsAFixedCentredMainWindowWithItsPaneAndLinkRowInPlace) {
  openWindow();
  EXPECT_EQ(window_->windowTitle(), kExpected.caption);
  EXPECT_EQ(window_->size(), QSize(400, 500));
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
  EXPECT_EQ(window_->windowType(), Qt::Window);
  EXPECT_FALSE(window_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  const QPoint screenCentre = window_->screen()->availableGeometry().center();
  EXPECT_LE((window_->frameGeometry().center() - screenCentre).manhattanLength(), 2);
  EXPECT_EQ(pane_->geometry(), kExpected.pane);

  const QImage icon = window_->windowIcon().pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(icon, QImage(kExpected.iconFolder + QStringLiteral("16")).convertToFormat(QImage::Format_ARGB32));

  struct Link {
    const char* name;
    QString text;
    QPoint topLeft;
  };
  const QString host = QUrl(siteAddress()).host();
  for (const Link& link : {Link{"Label1", host, {9, 483}}, Link{"Label7", QStringLiteral("Submit Nicknames"), {150, 483}},
                           Link{"Label6", QStringLiteral("Tell a friend!"), {324, 483}}}) {
    SCOPED_TRACE(link.name);
    auto* label = control<QLabel>(QString::fromLatin1(link.name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), link.text);
    EXPECT_EQ(label->pos(), link.topLeft);
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_TRUE(label->font().bold() && label->font().underline());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(220, 1, 6));
    EXPECT_EQ(label->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(label->cursor().hotSpot(), QPoint(13, 4));
  }
  EXPECT_NE(pane_->cursor().shape(), Qt::BitmapCursor);
}

// Each link opens its address and leaves the window as it was; only the site link names
// the window as the owner of the call.
TEST_F(ViewerWindowTest, EachLinkOpensItsAddressInTheDefaultBrowser) {
  openWindow();
  const QString host = QUrl(siteAddress()).host();
  const QString ownWindow = QString::number(window_->winId());
  struct Case {
    const char* label;
    QString address;  // as xdg-open receives it
    QString owner;
  };
  const QList<Case> cases = {
      {"Label1", siteAddress(), ownWindow},
      {"Label6", siteAddress() + QStringLiteral("/refer/"), QString()},
      // Handed over without a scheme; the shell opens it as a web address.
      {"Label7", QStringLiteral("http://") + host + QStringLiteral("/submit-velmora.html"), QString()},
  };
  ASSERT_FALSE(siteAddress().endsWith(QLatin1Char('/')));
  for (qsizetype index = 0; index < cases.size(); ++index) {
    const Case& link = cases[index];
    SCOPED_TRACE(link.label);
    ASSERT_NO_FATAL_FAILURE(clickLink(QString::fromLatin1(link.label)));
    ASSERT_TRUE(browser_.waitForCalls(int(index) + 1));
    QTest::qWait(200);  // and no second start for the one click
    ASSERT_EQ(browser_.calls().size(), index + 1);
    EXPECT_EQ(browser_.calls().last().arguments, QStringList{link.address});
    EXPECT_EQ(browser_.calls().last().windowId, link.owner);
    EXPECT_TRUE(window_->isVisible());
  }
}

// The keyboard reaches the links after the page: the page has the focus when the window
// opens, Tab leaves it for the three links, left to right, and goes on round to the page;
// Enter, the keypad's Enter or Space on a link opens its address.
TEST_F(ViewerWindowTest, TabLeadsFromThePageToEachLinkInTurnAndEnterOrSpaceOpensIt) {
  openWindow();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QWidget* page = pane_->focusProxy() ? pane_->focusProxy() : pane_;
  ASSERT_TRUE(testsupport::waitUntil([page] { return page->hasFocus(); })) << "the page has the focus first";
  const QString host = QUrl(siteAddress()).host();
  struct Step {
    const char* label;
    Qt::Key key;
    QString address;  // as xdg-open receives it
  };
  const Step steps[] = {
      {"Label1", Qt::Key_Return, siteAddress()},
      {"Label7", Qt::Key_Enter, QStringLiteral("http://") + host + QStringLiteral("/submit-velmora.html")},
      {"Label6", Qt::Key_Space, siteAddress() + QStringLiteral("/refer/")},
  };
  int calls = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    QWidget* link = control<QLabel>(QString::fromLatin1(step.label));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(testsupport::waitUntil([link] { return link->hasFocus(); }))
        << "the focus is on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    QTest::keyClick(link, step.key);
    ASSERT_TRUE(browser_.waitForCalls(++calls));
    EXPECT_EQ(browser_.calls().last().arguments, QStringList{step.address});
    EXPECT_TRUE(link->hasFocus());
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(testsupport::waitUntil([page] { return page->hasFocus(); })) << "round to the page";
}

TEST_F(ViewerWindowTest, ClosingOpensTheSiteWithTheWindowAsOwnerAlsoRightAfterTheSiteLink) {
  openWindow();
  const QString ownWindow = QString::number(window_->winId());
  ASSERT_NO_FATAL_FAILURE(clickLink(QStringLiteral("Label1")));
  ASSERT_NO_FATAL_FAILURE(closeWindow());
  ASSERT_TRUE(browser_.waitForCalls(2));
  QTest::qWait(200);
  ASSERT_EQ(browser_.calls().size(), 2);
  for (const testsupport::Invocation& call : browser_.calls()) {
    EXPECT_EQ(call.arguments, QStringList{siteAddress()});
    EXPECT_EQ(call.windowId, ownWindow);
  }
}

// The browser's own menu, without the page source and the saving of the page, which cannot
// work on the pane's own pages (the one shows nothing, the other saves nothing).
TEST_F(ViewerWindowTest, ARightClickOnThePageShowsTheBrowsersOwnMenu) {
  openWindow();
  panetest::MessageBoxCatcher catcher;
  ASSERT_TRUE(panetest::clickElement(pane_, QStringLiteral("li"), Qt::RightButton));
  EXPECT_TRUE(testsupport::waitUntil([] { return panetest::visibleMenu() != nullptr; }));
  EXPECT_TRUE(catcher.seen().isEmpty());
  QMenu* menu = panetest::visibleMenu();
  ASSERT_NE(menu, nullptr);
  QWebEngineView* view = panetest::engineViewOf(pane_);
  EXPECT_TRUE(menu->actions().contains(view->pageAction(QWebEnginePage::Reload)));
  for (const QWebEnginePage::WebAction left : {QWebEnginePage::SavePage, QWebEnginePage::ViewSource})
    EXPECT_FALSE(menu->actions().contains(view->pageAction(left))) << view->pageAction(left)->text();
  menu->close();
}

TEST_F(ViewerWindowTest, ASelectedNicknameIsCopiedWithControlC) {
  openWindow();
  const panetest::Copied copied =
      panetest::copySelectionWithControlC(pane_, QStringLiteral("document.querySelectorAll('li')[3]"));
  ASSERT_FALSE(copied.selected.isEmpty());
  EXPECT_EQ(copied.onClipboard, copied.selected);
}

// Something at the page path that is no file of ours to replace: the start says which
// file it could not write, the window opens all the same, and nothing elsewhere changes.
TEST_F(ViewerWindowTest, APageFileThatCannotBeWrittenAtStartIsReportedByItsPath) {
  struct Case {
    const char* name;
    std::function<void(const QString& pagePath, const QString& elsewhere)> plant;
  };
  const QList<Case> cases = {
      {"symbolic link to a file elsewhere",
       [](const QString& pagePath, const QString& elsewhere) {
         testsupport::writeFileBytes(elsewhere, "left alone");
         ASSERT_TRUE(QFile::link(elsewhere, pagePath));
       }},
      {"folder", [](const QString& pagePath, const QString&) { ASSERT_TRUE(QDir().mkdir(pagePath)); }},
      {"named pipe",
       [](const QString& pagePath, const QString&) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(pagePath).constData(), 0600), 0);
       }},
  };
  for (const Case& planted : cases) {
    SCOPED_TRACE(planted.name);
    const QString elsewhere = temp_.path() + QStringLiteral("elsewhere.txt");
    ASSERT_NO_FATAL_FAILURE(planted.plant(pagePath(), elsewhere));

    panetest::MessageBoxCatcher catcher;
    ASSERT_NO_FATAL_FAILURE(openWindow(false));
    ASSERT_TRUE(catcher.waitForBoxes(1));
    QTest::qWait(300);
    ASSERT_EQ(catcher.seen().size(), 1);
    EXPECT_TRUE(catcher.seen()[0].text.contains(pagePath())) << catcher.seen()[0].text;
    EXPECT_EQ(catcher.seen()[0].title, kExpected.caption);
    EXPECT_EQ(catcher.seen()[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(window_->isVisible());
    if (QFileInfo::exists(elsewhere)) {
      EXPECT_EQ(testsupport::readFileBytes(elsewhere), "left alone");
    }

    window_.reset();
    QFile::remove(pagePath());
    QDir().rmdir(pagePath());
    QFile::remove(elsewhere);
  }
}

}  // namespace
