// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The browser pane on a real display: what it loads, what it refuses and where links go.
#include "BrowserPane.h"
#include "PaneTestSupport.h"
#include "RuntimeServices.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// These tests put a real BrowserPane in a shown window and judge it from outside: by its
// Document() pointer, by how often BeforeNavigate2 fires, by the text the page reports and by what
// a recording xdg-open receives. The object here is built during static initialisation, so the
// environment is ready before main() can make the application. SetUp shows one window for each
// test; the two tests about the time before the engine starts make a second window of their own.
// Where a test expects nothing to happen, it first waits a fixed time, as no signal marks an event
// that stays away.
const panetest::PreparePaneEnvironment preparedEnvironment;

// The page names no style and no face, so how it looks comes from the body passed in and the
// engine's defaults. The test of the default face relies on that.
QByteArray pageWithBody(const QByteArray& body) {
  return "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<body>\r\n" + body + "\r\n</body>\r\n</html>";
}

class BrowserPaneTest : public ::testing::Test {
protected:
  void SetUp() override {
    window_.resize(600, 520);
    pane_ = new BrowserPane(&window_);
    pane_->setGeometry(0, 0, 576, 510);
    // Connected before the window is shown, so that no navigation goes uncounted. Tests compare
    // the count with one taken after show(), not with zero.
    QObject::connect(pane_, &BrowserPane::BeforeNavigate2, [this] { ++navigations_; });
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  // The name is joined on with no separator, so the folder's path has to end in one. A second page
  // written under the default name replaces the first at the same path.
  QString writePage(const QByteArray& html, const QString& name = QStringLiteral("page.htm")) {
    const QString path = temp_.path() + name;
    testsupport::writeFileBytes(path, html);
    return path;
  }

  // The ASSERT needs a void function and ends only this helper: after a failed load the failure is
  // recorded and the calling test goes on.
  void show(const QByteArray& html) {
    const QString path = writePage(html);
    ASSERT_TRUE(panetest::waitForDocumentAfter(pane_, [&] { pane_->Navigate(path); }));
  }

  QString shownText() {
    return panetest::evaluate(pane_, QStringLiteral("document.body.innerText")).toString();
  }

  // Lets a load that should not happen have the time to show itself.
  static void allowTimeForAnything() { QTest::qWait(800); }

  // Members are destroyed from the last to the first, so the window, and the pane it owns as its
  // child, are gone before the folder that holds their page files.
  testsupport::PrivateTempFolder temp_;
  QWidget window_;
  BrowserPane* pane_ = nullptr;
  int navigations_ = 0;
};

TEST_F(BrowserPaneTest, APageThatCannotBeReadIsReportedAndTheShownPageStays) {
  show(pageWithBody("<p>the page shown before</p>"));
  // Only the pointer is compared: the same document and an unchanged count together show that no
  // load replaced the page.
  const HtmlDocument* const shown = pane_->Document();
  const int navigationsBefore = navigations_;

  // What may stand at the page's path instead of a page file of the user's own: the pane
  // reads by the rule the programs write by.
  QDir(temp_.path()).mkdir(QStringLiteral("a folder.htm"));
  // The link's target is a readable page of the user's own, so a refusal of link.htm can only be
  // due to the link itself.
  const QString elsewhere = temp_.path() + QStringLiteral("elsewhere.htm");
  testsupport::writeFileBytes(elsewhere, pageWithBody("<p>a page reached through a link</p>"));
  ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(),
                      QFile::encodeName(temp_.path() + QStringLiteral("link.htm")).constData()),
            0);
  // Nothing opens this pipe for writing, so a plain blocking open for reading would hang the test
  // instead of throwing.
  ASSERT_EQ(::mkfifo(QFile::encodeName(temp_.path() + QStringLiteral("pipe.htm")).constData(), 0600), 0);
  // An ordinary file of the user's own, 2,000,001 bytes long: its size, one byte over two million,
  // is what must have it refused.
  testsupport::writeFileBytes(temp_.path() + QStringLiteral("large.htm"), QByteArray(2 * 1000 * 1000 + 1, ' '));
  QStringList unreadable;
  for (const char* name : {"missing.htm", "a folder.htm", "link.htm", "pipe.htm", "large.htm"})
    unreadable << temp_.path() + QString::fromLatin1(name);
  // Only root can give a file away, so other users skip this case. Root can also read the file
  // whatever its mode, so the refusal has to come from its owner and not from a failed open.
  if (::geteuid() == 0) {
    const QString others = temp_.path() + QStringLiteral("others.htm");
    testsupport::writeFileBytes(others, pageWithBody("<p>another user's page</p>"));
    ASSERT_EQ(::chown(QFile::encodeName(others).constData(), testsupport::unusedUserId(), testsupport::unusedUserId()), 0);
    unreadable << others;
  }
  for (const QString& path : unreadable) {
    SCOPED_TRACE(path.toStdString());
    // A try block rather than EXPECT_THROW, as the message must name the path too. ADD_FAILURE
    // does not end the test, so the remaining paths are still tried.
    try {
      pane_->Navigate(path);
      ADD_FAILURE() << "Navigate did not report the unreadable page";
    } catch (const runtime::PlatformError& error) {
      EXPECT_TRUE(error.message().contains(path)) << error.message();
    }
    allowTimeForAnything();
    EXPECT_EQ(pane_->Document(), shown);
    EXPECT_EQ(navigations_, navigationsBefore);
    EXPECT_TRUE(shownText().contains(QStringLiteral("the page shown before")));
  }
}

// Before its window has shown a frame the pane has no engine: the pages asked for wait, the
// last readable one is the one shown, and nothing else is loaded before or after it.
TEST_F(BrowserPaneTest, PagesAskedForBeforeTheWindowIsShownWaitAndTheLastOneIsShown) {
  // The fixture's window is already on the screen, so the time before the first frame needs a
  // window not yet shown.
  QWidget window;
  window.resize(600, 520);
  auto* pane = new BrowserPane(&window);
  pane->setGeometry(0, 0, 576, 510);
  int navigations = 0;
  QObject::connect(pane, &BrowserPane::BeforeNavigate2, [&navigations] { ++navigations; });

  // The two pages need names of their own: under the default name the second would overwrite the
  // first, and the test could not tell which one was loaded.
  pane->Navigate(writePage(pageWithBody("<p>asked for first</p>"), QStringLiteral("first.htm")));
  pane->Navigate(writePage(pageWithBody("<p>asked for last</p>"), QStringLiteral("last.htm")));
  // The missing page is asked for last on purpose: it must be reported at once, with no engine
  // running, and must not displace last.htm as the page that waits.
  EXPECT_THROW(pane->Navigate(temp_.path() + QStringLiteral("missing.htm")), runtime::PlatformError);
  EXPECT_FALSE(pane->isEngineStarted());
  EXPECT_EQ(pane->Document(), nullptr);

  // Showing the window is the action, so the wait is already listening for DocumentComplete when
  // the engine starts.
  ASSERT_TRUE(panetest::waitForDocumentAfter(pane, [&] { window.show(); }));
  EXPECT_TRUE(pane->isEngineStarted());
  EXPECT_EQ(panetest::evaluate(pane, QStringLiteral("document.body.innerText")).toString().trimmed(),
            QStringLiteral("asked for last"));
  allowTimeForAnything();
  // One and not two: first.htm must not even begin to load.
  EXPECT_EQ(navigations, 1);
}

// The engine's view arrives in a window that is already on the screen: the window stays the
// one the window manager placed (the same id, never made again) and an ordinary one, painted
// without OpenGL, as the page is composed in software.
TEST_F(BrowserPaneTest, TheWindowOnTheScreenStaysTheSameOrdinaryWindowWhenTheEngineArrives) {
  QWidget window;
  window.resize(600, 520);
  auto* pane = new BrowserPane(&window);
  pane->setGeometry(0, 0, 576, 510);
  pane->Navigate(writePage(pageWithBody("<p>a page</p>")));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const WId shown = window.winId();

  // The action is empty because the page was asked for before the window was shown; only its
  // completion is awaited.
  ASSERT_TRUE(panetest::waitForDocumentAfter(pane, [] {}));
  EXPECT_EQ(window.winId(), shown);
  // Qt gives a top-level window another surface type when a child widget in it renders through
  // OpenGL.
  EXPECT_EQ(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
}

struct LinkCase {
  const char* name;
  // Each link carries the id "away", by which the click finds it.
  QByteArray link;
  QString handedOn;  // the address the default browser gets; empty: none
};

TEST_F(BrowserPaneTest, LinksAwayFromThePageGoToTheDefaultBrowserAndThePaneKeepsItsPage) {
  const QList<LinkCase> cases = {
      {"same window", R"(<a id="away" href="http://www.example.com/same.html">away</a>)",
       QStringLiteral("http://www.example.com/same.html")},
      {"new window",
       R"(<a id="away" href="https://www.example.com/new.html" target="_blank">away</a>)",
       QStringLiteral("https://www.example.com/new.html")},
      {"another local file", R"(<a id="away" href="file:///etc/hostname">away</a>)", {}},
  };
  for (const LinkCase& link : cases) {
    SCOPED_TRACE(link.name);
    // A new recorder for each case, so calls made in an earlier one are not counted.
    testsupport::RecordingStandIn browser(QStringLiteral("xdg-open"));
    show(pageWithBody("<p>the page with a link</p>\r\n" + link.link));
    const HtmlDocument* const shown = pane_->Document();
    const QUrl shownUrl = panetest::shownAddress(pane_);
    const int navigationsBefore = navigations_;

    ASSERT_TRUE(panetest::clickElement(pane_, QStringLiteral("#away")));
    // PanePage passes a clicked file address to onLinkAway like any other, so this case checks
    // that it goes no further and no browser is started.
    if (link.handedOn.isEmpty()) {
      allowTimeForAnything();
      EXPECT_TRUE(browser.calls().isEmpty());
    } else {
      ASSERT_TRUE(browser.waitForCalls(1));
      // The first call has come; this wait gives a second one time to show itself before the count
      // is checked.
      allowTimeForAnything();
      ASSERT_EQ(browser.calls().size(), 1);
      EXPECT_EQ(browser.calls()[0].arguments, QStringList{link.handedOn});
      EXPECT_EQ(browser.calls()[0].windowId, QString::number(window_.winId()));
    }
    EXPECT_EQ(pane_->Document(), shown);
    EXPECT_EQ(panetest::shownAddress(pane_), shownUrl);
    EXPECT_EQ(navigations_, navigationsBefore);
    EXPECT_TRUE(shownText().contains(QStringLiteral("the page with a link")));
  }
}

TEST_F(BrowserPaneTest, ALinkToAnAnchorScrollsWithinTheSameDocument) {
  QByteArray lines;
  // 150 items make the page far taller than the pane's 510 pixels, so bringing the link at the end
  // into view scrolls well down and the jump back can be seen.
  for (int i = 0; i < 150; ++i) lines += "<li>nickname " + QByteArray::number(i) + "</li>\r\n";
  show(pageWithBody(R"(<a name="TOP"></a><b>Title</b><UL>)" "\r\n" + lines +
                    R"(</UL><b><a id="top" href="#TOP">Back To Top</a></b>)"));
  const HtmlDocument* const shown = pane_->Document();
  const int navigationsBefore = navigations_;

  ASSERT_TRUE(panetest::clickElement(pane_, QStringLiteral("#top")));
  // The anchor sits a little below the page's edge because of the body's margin, so the test
  // allows up to 19 pixels instead of asking for 0.
  EXPECT_TRUE(testsupport::waitUntil([&] {
    return panetest::evaluate(pane_, QStringLiteral("window.scrollY")).toInt() < 20;
  }));
  allowTimeForAnything();
  EXPECT_EQ(pane_->Document(), shown);
  EXPECT_EQ(navigations_, navigationsBefore);
}

TEST_F(BrowserPaneTest, APageAsksNothingOfTheNetwork) {
  // Holds the place of xdg-open during the test, so that no real browser could fetch these
  // addresses.
  const testsupport::RecordingStandIn browser(QStringLiteral("xdg-open"));  // where links go
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  const QByteArray address = "http://127.0.0.1:" + QByteArray::number(server.serverPort());
  // Each element reaches for the server in its own way: a bare connection, a style sheet, a
  // picture, a frame and two requests from script. The frame also takes the branch of
  // acceptNavigationRequest for frames other than the main one.
  show(pageWithBody("<link rel=\"preconnect\" href=\"" + address + "\">\r\n"
                    "<link rel=\"stylesheet\" href=\"" + address + "/style.css\">\r\n"
                    "<img src=\"" + address + "/picture.png\">\r\n"
                    "<iframe src=\"" + address + "/frame.html\"></iframe>\r\n"
                    "<script>fetch('" + address + "/fetched'); navigator.sendBeacon('" + address +
                    "/beacon', 'x');</script>"));
  // A move of the whole page by script, which acceptNavigationRequest must refuse because the
  // address is neither file nor data.
  panetest::evaluate(pane_, QStringLiteral("location.href = '%1/moved'").arg(QString::fromLatin1(address)));
  allowTimeForAnything();
  EXPECT_FALSE(server.waitForNewConnection(200));
}

// Widths of one text in the page's default face and in the generic faces: the default
// face is the sans-serif one, never the serif one.
TEST_F(BrowserPaneTest, APageThatNamesNoFaceIsShownInTheSansSerifFace) {
  // The same words in all three spans, each on a line of its own, so a difference in width can
  // only come from the face.
  show(pageWithBody(R"(<span id="default">Highlight nicknames with the mouse</span><br>)"
                    R"(<span id="serif" style="font-family: serif">Highlight nicknames with the mouse</span><br>)"
                    R"(<span id="tahoma" style="font-family: Tahoma">Highlight nicknames with the mouse</span>)"));
  auto width = [&](const char* id) {
    return panetest::evaluate(pane_, QStringLiteral("document.getElementById('%1').offsetWidth")
                                         .arg(QLatin1String(id)))
        .toInt();
  };
  EXPECT_NE(width("default"), width("serif"));
  // Differing from serif does not tell which face is used; the equal width ties the default to the
  // one shown for Tahoma.
  EXPECT_EQ(width("default"), width("tahoma"));
}

}  // namespace
