// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Velmora's window on a real display: its layout after start, the category pages it
// writes and shows, the copy hint, its access keys, and what it does when a page file
// cannot be written.
#include "BrowserPane.h"
#include "Fonts.h"
#include "PaneTestSupport.h"
#include "ProgramStart.h"
#include "RuntimeServices.h"
#include "TestSupport.h"
#include "VelmoraWindowFixture.h"
#include "WithoutPermissionOverride.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <tuple>

namespace {

// At namespace scope, so its constructor runs during static initialization, before a test or the
// suite's set-up can touch the application.
const panetest::PreparePaneEnvironment preparedEnvironment;

const QString kHint = QStringLiteral("To copy a nickname, highlight it and press CTRL+C on your keyboard.");

// Ids follow the order of the category buttons: 100 is the page shown after start, and button n
// writes page 101 + n, so button 3 writes 104.
QByteArray pageResource(int id) { return runtime::loadResourceBytes("CUSTOM", id); }

// The fixture has already shown the window and waited for its first page, so a test body starts
// with the welcome page loaded and the page file written. The helpers below work on the window and
// pane that the fixture holds at the time of the call.
class VelmoraWindowTest : public VelmoraWindowFixture {
protected:
  // A function that returns a value cannot use ASSERT, so a missing control is recorded as a
  // failure and null is returned. Callers use the result unchecked, so a wrong name ends in a null
  // access right after that message.
  template <typename Control>
  Control* control(const QString& name) const {
    auto* found = window_->findChild<Control*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  QPushButton* category(int index) const {
    return control<QPushButton>(QStringLiteral("cmdMenu(%1)").arg(index));
  }

  // The click is made inside the wait, so that the document it waits for is the one the click
  // brings. A failed ASSERT leaves only this helper; the calling test goes on unless it checks for
  // fatal failures.
  void clickCategory(int index) {
    ASSERT_TRUE(panetest::waitForDocumentAfter(pane_, [&] { QTest::mouseClick(category(index), Qt::LeftButton); }));
  }

  // Asks the page itself, so the result is the text the engine has laid out, not the bytes of the
  // page file.
  QString shownText() const {
    return panetest::evaluate(pane_, QStringLiteral("document.body.innerText")).toString();
  }

  void rightClickFirstNickname() {
    // The position is looked up for each click, because it depends on the page shown at that
    // moment. The empty point below is not reached, as the ASSERT returns first when there is no
    // list entry.
    const std::optional<QPoint> target = panetest::elementCentre(pane_, QStringLiteral("li"));
    ASSERT_TRUE(target.has_value());
    panetest::clickAt(pane_, target.value_or(QPoint()), Qt::RightButton);
  }
};

TEST_F(VelmoraWindowTest, AfterStartThePaneFillsTheGrownPictureBoxAndShowsTheWelcomePage) {
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Velmora"));
  EXPECT_EQ(window_->size(), QSize(706, 554));
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
  EXPECT_EQ(window_->windowType(), Qt::Window);

  auto* picture1 = control<QFrame>(QStringLiteral("Picture1"));
  EXPECT_EQ(picture1->size(), QSize(576, 510));
  EXPECT_EQ(picture1->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(pane_->parentWidget(), picture1);
  // Relative to the picture box: the pane starts one pixel above it and, being 510 high, ends at
  // 509, one pixel short of the box's lower edge.
  EXPECT_EQ(pane_->geometry(), QRect(0, -1, 576, 510));
  EXPECT_EQ(pane_->toolTip(), QStringLiteral("Highlight nicknames and press CTRL+C to copy!"));
  EXPECT_FALSE(control<QGroupBox>(QStringLiteral("Frame2"))->isVisible());
  // Relative to the window's 706 by 554: 3 + 700 leaves 3 pixels at the right, and -2 + 554 ends 2
  // pixels above the bottom.
  EXPECT_EQ(control<QGroupBox>(QStringLiteral("Frame1"))->geometry(), QRect(3, -2, 700, 554));

  // Bold Tahoma is set in the family's bold face.
  for (const auto& [name, bold, family] :
       {std::tuple{QStringLiteral("Label1"), true, QString::fromLatin1(fonts::kBoldTahomaFamily)},
        std::tuple{QStringLiteral("Label3"), false, QStringLiteral("Tahoma")}}) {
    // QFontInfo tells which font is really used, where QFont would only repeat the request. A
    // substitute for a missing Tahoma therefore fails here.
    const QFontInfo face(control<QLabel>(name)->font());
    EXPECT_EQ(face.family(), family) << name;
    EXPECT_EQ(face.bold(), bold) << name;
  }
  EXPECT_EQ(QFontInfo(category(0)->font()).family(), QStringLiteral("Tahoma"));
  EXPECT_FALSE(QFontInfo(category(0)->font()).bold());

  auto* label2 = control<QLabel>(QStringLiteral("Label2"));
  EXPECT_EQ(label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_TRUE(label2->font().bold() && label2->font().underline());
  EXPECT_EQ(label2->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(label2->cursor().hotSpot(), QPoint(13, 4));

  EXPECT_EQ(testsupport::readFileBytes(pagePath()), pageResource(100));
  EXPECT_TRUE(shownText().contains(QStringLiteral("Velmora")));
}

TEST_F(VelmoraWindowTest, EachCategoryRewritesThePageFileExactlyAndShowsItsPage) {
  // From the longest page to the shortest, so that each one replaces a longer file.
  const QList<std::pair<int, QString>> categories = {{0, QStringLiteral("Funny Names")},
                                                     {1, QStringLiteral("Cool Names")},
                                                     {2, QStringLiteral("Love Names")},
                                                     {3, QStringLiteral("Cute Names")}};
  for (const auto& [index, title] : categories) {
    SCOPED_TRACE(title);
    clickCategory(index);
    // Whole contents are compared, so a tail left over from the longer page before it would fail.
    // Index 2, for example, must give exactly resource 103.
    EXPECT_EQ(testsupport::readFileBytes(pagePath()), pageResource(101 + index));
    EXPECT_TRUE(shownText().startsWith(title)) << shownText().left(40);
  }
}

// Runs `action` once, right after the first frame of `widget` has been drawn: before
// anything that the widget itself leaves until after that frame.
class AfterFirstPaint : public QObject {
public:
  AfterFirstPaint(QWidget* widget, std::function<void()> action) : action_(std::move(action)) {
    widget->installEventFilter(this);
  }

  // The filter sees the paint event before the widget does, so it only queues the action and
  // returns false to let the painting go on. The zero timer fires when control is back in the
  // event loop, after that frame.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && action_) {
      // Taking the action out leaves action_ empty, so a further paint event cannot queue it
      // twice. With this object as the timer's context, the action is dropped if the object is
      // destroyed first.
      QTimer::singleShot(0, this, std::exchange(action_, {}));
      watched->removeEventFilter(this);
    }
    return false;
  }

private:
  std::function<void()> action_;
};

TEST_F(VelmoraWindowTest, ACategoryClickedBeforeThePaneCanShowAPageIsShownOnceItCanInTheSameWindow) {
  // The fixture's window has already loaded its page, so a fresh one that is not shown yet takes
  // its place. The old pane goes with the old window, and pane_ must be looked up again before
  // use.
  window_ = std::make_unique<frmMain>();
  pane_ = window_->findChild<BrowserPane*>(QStringLiteral("WB"));
  ASSERT_NE(pane_, nullptr);
  // The fixture's own counter was connected to the pane that is now gone and would not count here.
  int navigations = 0;
  QObject::connect(pane_, &BrowserPane::BeforeNavigate2, [&navigations] { ++navigations; });
  // Stays empty if the action never runs, which keeps "no click happened" apart from "the engine
  // had not started".
  std::optional<bool> engineStartedAtClick;
  WId windowAtFirstFrame = 0;
  // Must be installed before the window is shown, or the first paint event would be missed.
  const AfterFirstPaint click(pane_, [&] {
    engineStartedAtClick = pane_->isEngineStarted();
    windowAtFirstFrame = window_->winId();
    QTest::mouseClick(category(0), Qt::LeftButton);
  });

  ASSERT_TRUE(panetest::waitForDocumentAfter(pane_, [&] { window_->show(); }));
  ASSERT_TRUE(engineStartedAtClick.has_value());
  EXPECT_FALSE(engineStartedAtClick.value_or(true));
  EXPECT_EQ(testsupport::readFileBytes(pagePath()), pageResource(101));
  EXPECT_TRUE(shownText().startsWith(QStringLiteral("Funny Names"))) << shownText().left(40).toStdString();
  EXPECT_EQ(navigations, 1) << "the welcome page is not loaded after the click's page";
  EXPECT_EQ(window_->winId(), windowAtFirstFrame) << "the window is not made again for the engine's view";
}

TEST_F(VelmoraWindowTest, ClickingTheShownCategoryAgainRewritesTheFileAndLoadsThePageAnew) {
  clickCategory(3);
  // File and shown page are both spoiled, each in its own way, so the second click has to renew
  // both: rewriting the file alone would leave the changed text on the screen, and a reload alone
  // would show the x's.
  testsupport::writeFileBytes(pagePath(), QByteArray(5000, 'x'));
  panetest::evaluate(pane_, QStringLiteral("document.body.innerText = 'changed in place'"));
  const int navigationsBefore = navigations_;

  clickCategory(3);
  EXPECT_EQ(testsupport::readFileBytes(pagePath()), pageResource(104));
  EXPECT_EQ(navigations_, navigationsBefore + 1);
  EXPECT_TRUE(shownText().startsWith(QStringLiteral("Cute Names")));
}

TEST_F(VelmoraWindowTest, ARightClickOnALoadedPageShowsTheCopyHintInsteadOfTheMenu) {
  clickCategory(0);
  panetest::MessageBoxCatcher catcher;
  rightClickFirstNickname();
  ASSERT_TRUE(catcher.waitForBoxes(1));
  // Time for a second box or a menu to turn up before they are counted.
  QTest::qWait(500);
  ASSERT_EQ(catcher.seen().size(), 1);
  EXPECT_EQ(catcher.seen()[0].text, kHint);
  EXPECT_EQ(catcher.seen()[0].title, QStringLiteral("Velmora"));
  EXPECT_EQ(catcher.seen()[0].icon, QMessageBox::Information);
  EXPECT_EQ(catcher.seen()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(panetest::visibleMenu(), nullptr);
}

// A page whose picture is a named pipe stays loading until the pipe is closed: the window
// holds no document meanwhile, and a right click gets the browser's own menu.
TEST_F(VelmoraWindowTest, ARightClickWhileAPageIsLoadingOpensTheBrowsersOwnMenu) {
  const QString pipe = temp_.path() + QStringLiteral("picture.png");
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString slowPage = temp_.path() + QStringLiteral("slow.htm");
  testsupport::writeFileBytes(slowPage, "<body><UL>\r\n<li>a nickname that loads slowly</li>\r\n</UL>"
                                        "<img src=\"picture.png\"></body>");
  int completed = 0;
  QObject::connect(pane_, &BrowserPane::DocumentComplete, [&completed] { ++completed; });
  pane_->Navigate(slowPage);
  // DocumentComplete cannot be awaited here, since the picture holds it back; the text of the list
  // entry shows that there is something to click.
  ASSERT_TRUE(testsupport::waitUntil([&] { return shownText().contains(QStringLiteral("slowly")); }));

  panetest::MessageBoxCatcher catcher;
  rightClickFirstNickname();
  EXPECT_TRUE(testsupport::waitUntil([] { return panetest::visibleMenu() != nullptr; }));
  EXPECT_TRUE(catcher.seen().isEmpty());
  // Confirms that the page was still loading throughout the right click.
  EXPECT_EQ(completed, 0);
  if (QMenu* menu = panetest::visibleMenu()) {
    menu->close();
  }

  // Opening a pipe for writing without blocking fails when nobody reads it, so success also shows
  // that the engine is waiting for the picture. A blocking open could hang the test instead.
  // Closing the only writer gives the reader its end of file, and the page can complete.
  const int writer = open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  close(writer);
  ASSERT_TRUE(testsupport::waitUntil([&] { return completed == 1; }));
  rightClickFirstNickname();
  EXPECT_TRUE(catcher.waitForBoxes(1));
  EXPECT_EQ(panetest::visibleMenu(), nullptr);
}

TEST_F(VelmoraWindowTest, TheAccessKeysPressTheCategoryButtons) {
  // The keys stand in button order, Funny, Cool, Love, Cute; C belongs to Cool, so Cute answers to
  // U.
  const QList<std::pair<Qt::Key, int>> keys = {
      {Qt::Key_F, 101}, {Qt::Key_C, 102}, {Qt::Key_L, 103}, {Qt::Key_U, 104}};
  for (const auto& [key, page] : keys) {
    SCOPED_TRACE(page);
    // As after a click into the page: the keyboard focus is in the pane.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    pane_->setFocus();
    // The pane hands its focus on to its focus proxy, so that is the widget to wait for.
    ASSERT_TRUE(testsupport::waitUntil([&] { return QApplication::focusWidget() == pane_->focusProxy(); }));
    // Before C++20 a lambda cannot capture a structured binding, hence the named copy of the key.
    ASSERT_TRUE(panetest::waitForDocumentAfter(
        pane_, [&, pressed = key] { QTest::keyClick(window_.get(), pressed, Qt::AltModifier); }));
    EXPECT_EQ(testsupport::readFileBytes(pagePath()), pageResource(page));
  }
}

TEST_F(VelmoraWindowTest, EnterAndSpacePressTheFocusedCategoryButton) {
  // Each key gets a button of its own, so the page file must change every time: Return writes 102,
  // Enter 103 and Space 104. A key that did nothing would leave the earlier page there.
  const QList<std::pair<Qt::Key, int>> keys = {
      {Qt::Key_Return, 1}, {Qt::Key_Enter, 2}, {Qt::Key_Space, 3}};
  for (const auto& [key, index] : keys) {
    SCOPED_TRACE(index);
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    category(index)->setFocus();
    ASSERT_TRUE(category(index)->hasFocus());
    // Qt calls the main key Return and the one on the number pad Enter; the latter comes with the
    // keypad modifier.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    ASSERT_TRUE(panetest::waitForDocumentAfter(
        pane_, [&, pressed = key, button = index] { QTest::keyClick(category(button), pressed, modifiers); }));
    EXPECT_EQ(testsupport::readFileBytes(pagePath()), pageResource(101 + index));
  }
}

TEST_F(VelmoraWindowTest, TheCoolPageShowsTheMultiplicationSign) {
  clickCategory(1);
  EXPECT_EQ(panetest::evaluate(pane_, QStringLiteral("document.characterSet")).toString(),
            QStringLiteral("windows-1252"));
  EXPECT_TRUE(shownText().contains(QChar(0x00D7)));
}

TEST_F(VelmoraWindowTest, TheWelcomePagesSubmitLinkOpensInTheDefaultBrowser) {
  // Has to be in place before the click, so that the link reaches this recorder and not a real
  // browser.
  testsupport::RecordingStandIn browser(QStringLiteral("xdg-open"));
  const HtmlDocument* const shown = pane_->Document();
  const QUrl shownUrl = panetest::shownAddress(pane_);

  ASSERT_TRUE(panetest::clickElement(pane_, QStringLiteral("a[target=\"_blank\"]")));
  ASSERT_TRUE(browser.waitForCalls(1));
  QTest::qWait(500);
  ASSERT_EQ(browser.calls().size(), 1);
  EXPECT_EQ(browser.calls()[0].arguments,
            QStringList{QStringLiteral(VELMORA_SITE "/submit-velmora.html")});
  EXPECT_EQ(browser.calls()[0].windowId, QString::number(window_->winId()));
  // The pointer is only compared: the same document and address mean that the pane did not follow
  // the link itself.
  EXPECT_EQ(pane_->Document(), shown);
  EXPECT_EQ(panetest::shownAddress(pane_), shownUrl);
}

TEST_F(VelmoraWindowTest, ASelectedNicknameIsCopiedWithControlC) {
  clickCategory(2);
  const panetest::Copied copied = panetest::copySelectionWithControlC(pane_, QStringLiteral("document.querySelector('li')"));
  // Without this check, an empty selection and an empty clipboard would count as a successful
  // copy.
  ASSERT_FALSE(copied.selected.isEmpty());
  EXPECT_EQ(copied.onClipboard, copied.selected);
}

// Something planted at the page path, or a folder that cannot be written: the window says
// which file it could not write, writes nothing through a link and keeps its page.
struct PlantedCase {
  const char* name;
  std::function<void(const QString& pagePath, const QString& elsewhere)> plant;
  // Runs before the files are checked. The link needs no undoing and stays in place, so the check
  // of the page path reads through it.
  std::function<void(const QString& pagePath)> undo = [](const QString&) {};
};

TEST_F(VelmoraWindowTest, APageFileThatCannotBeWrittenIsReportedAndTheShownPageStays) {
  const QList<PlantedCase> cases = {
      {"symbolic link",
       [](const QString& pagePath, const QString& elsewhere) {
         testsupport::writeFileBytes(elsewhere, "left alone");
         // The page file from the start is still there, and a link cannot be made over an existing
         // name.
         QFile::remove(pagePath);
         ASSERT_TRUE(QFile::link(elsewhere, pagePath));
       }},
      {"named pipe",
       [](const QString& pagePath, const QString&) {
         QFile::remove(pagePath);
         ASSERT_EQ(::mkfifo(QFile::encodeName(pagePath).constData(), 0600), 0);
       },
       [](const QString& pagePath) { QFile::remove(pagePath); }},
      {"folder that cannot be written",
       [](const QString& pagePath, const QString&) {
         // The old file goes in first; once the folder has lost its write permission, no entry can
         // be added or removed.
         testsupport::writeFileBytes(pagePath, "left alone");
         ASSERT_TRUE(QFile::setPermissions(QFileInfo(pagePath).path(),
                                           QFile::ReadOwner | QFile::ExeOwner));
       },
       [](const QString& pagePath) {
         // Write permission must come back, or the clean-up at the end of the loop could not
         // remove the file.
         QFile::setPermissions(QFileInfo(pagePath).path(),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
       }},
  };
  for (const PlantedCase& planted : cases) {
    SCOPED_TRACE(planted.name);
    const QString elsewhere = temp_.path() + QStringLiteral("elsewhere.txt");
    planted.plant(pagePath(), elsewhere);
    const HtmlDocument* const shown = pane_->Document();
    const QString textBefore = shownText();

    panetest::MessageBoxCatcher catcher;
    {
      // Covers only the click and its wait. The capabilities are back before undo and the clean-up
      // run.
      const WithoutPermissionOverride asAnOrdinaryUser;
      QTest::mouseClick(category(0), Qt::LeftButton);
      EXPECT_TRUE(catcher.waitForBoxes(1));
      QTest::qWait(500);
    }
    planted.undo(pagePath());
    ASSERT_EQ(catcher.seen().size(), 1);
    EXPECT_TRUE(catcher.seen()[0].text.contains(pagePath())) << catcher.seen()[0].text;
    EXPECT_EQ(pane_->Document(), shown);
    EXPECT_EQ(shownText(), textBefore);
    // Only the symbolic link case creates this file; a write that followed the link would have
    // changed it.
    if (QFileInfo::exists(elsewhere)) {
      EXPECT_EQ(testsupport::readFileBytes(elsewhere), "left alone");
    }
    // True for the link, which is followed to its target, and for the old file in the locked
    // folder. The pipe has been removed by then, as reading it without a writer would block.
    if (QFileInfo(pagePath()).isFile()) {
      EXPECT_EQ(testsupport::readFileBytes(pagePath()), "left alone");
    }
    // Removes a link itself and not its target, so the next case starts with both paths free.
    QFile::remove(pagePath());
    QFile::remove(elsewhere);
  }
}

// Only the superuser can plant a file of another user in the user's private folder. The
// page file is then replaced, not written into: the planted file keeps its bytes.
TEST_F(VelmoraWindowTest, AFileOfAnotherUserAtThePagePathIsReplacedNotWrittenInto) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a file away";
  const QString planted = temp_.path() + QStringLiteral("planted.txt");
  QFile::remove(pagePath());
  testsupport::writeFileBytes(planted, "left alone");
  ASSERT_EQ(chown(QFile::encodeName(planted).constData(), 65534, 65534), 0);
  // A hard link gives one file two names, so a write into the page path would show up in the
  // planted file as well.
  ASSERT_EQ(link(QFile::encodeName(planted).constData(), QFile::encodeName(pagePath()).constData()), 0);

  panetest::MessageBoxCatcher catcher;
  clickCategory(0);
  EXPECT_TRUE(catcher.seen().isEmpty());
  EXPECT_EQ(testsupport::readFileBytes(planted), "left alone");
  EXPECT_EQ(testsupport::readFileBytes(pagePath()), pageResource(101));
  // The planted file belonged to 65534; the test's own user as owner shows that a new file was
  // created.
  EXPECT_EQ(QFileInfo(pagePath()).ownerId(), geteuid());
  EXPECT_TRUE(shownText().startsWith(QStringLiteral("Funny Names")));
}

}  // namespace
