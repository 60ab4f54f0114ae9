// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Gostrel's window on a display of its own: the "View Details" buttons write the detail
// documents to the temporary folder and start the text editor (a recording notepad.exe
// first on PATH), the link opens the web site (a recording xdg-open), and the layout.
#include "RuntimeServices.h"
#include "TestSupport.h"
#include "frmMain.h"
#include "modAPI.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using testsupport::PrivateTempFolder;
using testsupport::readFileBytes;
using testsupport::RecordingStandIn;
using testsupport::waitUntil;
using testsupport::writeFileBytes;

namespace {

// Closes every modal box that opens while it lives and keeps the texts it showed, so that
// a test sees a message box instead of hanging on it.
class MessageBoxCatcher {
public:
  // A modal box runs an event loop of its own inside the call that opened it. The timer still
  // fires there, so the box is closed even while press() is waiting for it. The catcher must
  // therefore exist before the press.
  MessageBoxCatcher() {
    timer_.setInterval(20);
    // The connection ends with timer_, a member, so the captured pointer is not used after the
    // catcher is gone.
    QObject::connect(&timer_, &QTimer::timeout, [this] { closeModalBox(); });
    timer_.start();
  }
  const QStringList& texts() const { return texts_; }

private:
  void closeModalBox() {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    QString shown;
    // The labels are joined because the box may spread its content over several, and the tests
    // search only for a part of the text.
    for (const QLabel* label : box->findChildren<QLabel*>()) shown += label->text() + QLatin1Char('\n');
    // Recorded before the close, because the box may not outlive it.
    texts_ << shown;
    box->close();
  }
  QTimer timer_;
  QStringList texts_;
};

// Makes the file at `path` impossible to delete or to write, also for root: the immutable
// flag. Returns false where the file system or the user cannot set it.
bool setImmutable(const QString& path, bool immutable) {
  // O_NONBLOCK keeps the open from waiting for a writer if the path names a pipe.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // Changes the one bit in the flags just read, since setting them replaces the whole set.
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// Pairs a button with the number of the document it opens.
struct Trick {
  const char* button;
  int id;
};
const Trick kTricks[] = {{"Command2", 101}, {"Command3", 102}, {"Command4", 103}};

// Members are built in the order they are declared: the recording editor and the private folder
// stand before SetUp() opens the window, and the window is destroyed before either of them. Keep
// window_ last.
class GostrelWindow : public ::testing::Test {
protected:
  void openWindow() {
    window_ = std::make_unique<frmMain>();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void SetUp() override { openWindow(); }

  // Null if the window has no such button.
  QPushButton* button(const char* name) const { return window_->findChild<QPushButton*>(QString::fromLatin1(name)); }
  void press(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
  // The name is appended without a separator, so the folder's path has to end in one.
  QString documentPath(int id) const { return temp_->path() + QStringLiteral("GSTMP_%1.txt").arg(id); }
  // The expected bytes come from the embedded resource itself, so these tests check the copying;
  // the content is checked in the tests of the documents.
  static QByteArray document(int id) { return runtime::loadResourceBytes("CUSTOM", id); }

  // The stand-in lives outside the private temporary folder, which a test may replace.
  RecordingStandIn notepad_{QStringLiteral("notepad.exe")};
  std::unique_ptr<PrivateTempFolder> temp_ = std::make_unique<PrivateTempFolder>();
  std::unique_ptr<frmMain> window_;
};

TEST_F(GostrelWindow, FirstPressWritesTheDocumentAndStartsOneEditorOnIt) {
  for (const Trick& trick : kTricks) {
    SCOPED_TRACE(trick.button);
    // The recorder keeps its calls over the whole loop, so the count before the press tells which
    // call belongs to this button: index 0 for the first, 1 for the second.
    const qsizetype before = notepad_.calls().size();
    ASSERT_FALSE(QFile::exists(documentPath(trick.id)));
    press(trick.button);
    ASSERT_TRUE(notepad_.waitForCalls(int(before) + 1));
    // Passing means waiting out the full 300 ms, as there is no event to show that nothing more
    // will come.
    EXPECT_FALSE(notepad_.waitForCalls(int(before) + 2, 300ms)) << "a second editor for one press";
    const QByteArray written = readFileBytes(documentPath(trick.id));
    EXPECT_TRUE(written.startsWith("\xFF\xFE"));
    EXPECT_EQ(written, document(trick.id));
    EXPECT_EQ(notepad_.calls().at(before).arguments, QStringList{documentPath(trick.id)});
  }
}

TEST_F(GostrelWindow, SecondPressRewritesTheDocumentAndStartsASecondEditor) {
  press("Command3");
  ASSERT_TRUE(notepad_.waitForCalls(1));
  // What the user left there: a longer, edited copy.
  writeFileBytes(documentPath(102), document(102) + QByteArray(64, 'x'));
  press("Command3");
  ASSERT_TRUE(notepad_.waitForCalls(2));
  // The edited copy was 64 bytes longer. Equality therefore shows that the old end was cut off,
  // not just that the start was written over.
  EXPECT_EQ(readFileBytes(documentPath(102)), document(102));
  EXPECT_EQ(notepad_.calls().at(1).arguments, QStringList{documentPath(102)});
}

// An older copy that cannot be replaced (immutable, which holds for root too) is opened only
// when it holds exactly the document; otherwise the user is told it cannot be shown, and the
// editor never gets the other text.
TEST_F(GostrelWindow, OlderCopyThatCannotBeReplacedIsOpenedOnlyWhenItHoldsTheDocument) {
  struct Case {
    const char* what;
    QByteArray older;
    bool opened;
  };
  const std::vector<Case> cases = {
      {"the document itself", document(101), true},
      {"a longer, edited copy", document(101) + QByteArray("x\0", 2), false},
      {"a shorter other text", QByteArray("\xFF\xFE" "o\0l\0d\0", 8), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFileBytes(documentPath(101), c.older);
    if (!setImmutable(documentPath(101), true)) GTEST_SKIP() << "cannot make a file immutable here";
    const qsizetype before = notepad_.calls().size();
    MessageBoxCatcher boxes;
    press("Command2");
    const bool started = notepad_.waitForCalls(int(before) + 1, c.opened ? 10000ms : 300ms);
    const bool reported = c.opened || waitUntil([&] { return !boxes.texts().isEmpty(); });
    setImmutable(documentPath(101), false);
    EXPECT_EQ(started, c.opened);
    EXPECT_EQ(readFileBytes(documentPath(101)), c.older);
    if (c.opened) {
      EXPECT_EQ(notepad_.calls().at(before).arguments, QStringList{documentPath(101)});
      EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QStringLiteral("|")).toStdString();
    } else {
      ASSERT_TRUE(reported);
      EXPECT_TRUE(boxes.texts().at(0).contains(QStringLiteral("cannot be shown")) &&
                  boxes.texts().at(0).contains(QStringLiteral("GSTMP_101.txt")))
          << boxes.texts().at(0).toStdString();
    }
    QFile::remove(documentPath(101));
  }
}

TEST_F(GostrelWindow, DocumentThatCannotBeWrittenIsReportedAndOpensNoEditor) {
  // A folder or a named pipe stands where the document should go: it is no older copy, and
  // no file can be written there; the pipe holds nothing up.
  const std::vector<std::pair<const char*, std::function<bool(const QString&)>>> planted = {
      {"folder", [](const QString& path) { return QDir().mkdir(path); }},
      {"named pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
  };
  for (const auto& [what, plant] : planted) {
    SCOPED_TRACE(what);
    const QString path = documentPath(103);
    ASSERT_TRUE(plant(path));
    // A new catcher for each round, so that the first text is the message of this round.
    MessageBoxCatcher boxes;
    press("Command4");
    ASSERT_TRUE(waitUntil([&] { return !boxes.texts().isEmpty(); }));
    EXPECT_TRUE(boxes.texts().at(0).contains(QStringLiteral("GSTMP_103.txt")));
    EXPECT_FALSE(notepad_.waitForCalls(1, 300ms));
    // One call clears the folder, the other the pipe, and the one that does not fit simply fails.
    // The path must be free before the next round plants something there.
    QDir().rmdir(path);
    QFile::remove(path);
  }
}

TEST_F(GostrelWindow, EditorThatCannotBeStartedIsReportedAndTheDocumentStays) {
  const QByteArray path = qgetenv("PATH");
  QTemporaryDir emptyFolder;
  qputenv("PATH", QFile::encodeName(emptyFolder.path()));
  MessageBoxCatcher boxes;
  press("Command2");
  const bool reported = waitUntil([&] { return !boxes.texts().isEmpty(); });
  qputenv("PATH", path);
  ASSERT_TRUE(reported);
  EXPECT_TRUE(boxes.texts().at(0).contains(QStringLiteral("notepad.exe")));
  EXPECT_TRUE(boxes.texts().at(0).contains(QStringLiteral("nor xdg-open"))) << "the box says that nothing can show it";
  EXPECT_EQ(readFileBytes(documentPath(101)), document(101));
}

TEST_F(GostrelWindow, TemporaryFolderWithBlanksReachesTheEditorWhole) {
  window_.reset();
  // Released explicitly, because assignment alone would build the new folder while the old one
  // still lived and only then destroy the old one. The window goes first, as it was opened under
  // the old folder.
  temp_.reset();
  temp_ = std::make_unique<PrivateTempFolder>(true);
  ASSERT_TRUE(temp_->path().contains(QLatin1Char(' ')));
  openWindow();
  press("Command4");
  ASSERT_TRUE(notepad_.waitForCalls(1));
  // A path split at its blank would arrive as two arguments and fail this comparison.
  EXPECT_EQ(notepad_.calls().at(0).arguments, QStringList{documentPath(103)});
  EXPECT_EQ(readFileBytes(documentPath(103)), document(103));
}

TEST_F(GostrelWindow, ClosingLeavesTheDocumentsAndOpensNoAddress) {
  RecordingStandIn browser(QStringLiteral("xdg-open"));
  for (const Trick& trick : kTricks) press(trick.button);
  ASSERT_TRUE(notepad_.waitForCalls(3));
  window_->close();
  // Both closing and destroying the window come before the check, so a cleanup in either would be
  // noticed.
  window_.reset();
  for (const Trick& trick : kTricks) EXPECT_EQ(readFileBytes(documentPath(trick.id)), document(trick.id));
  EXPECT_FALSE(browser.waitForCalls(1, 300ms));
}

TEST_F(GostrelWindow, LinkOpensTheSiteWithTheWindowAsOwner) {
  RecordingStandIn browser(QStringLiteral("xdg-open"));
  auto* link = window_->findChild<QLabel*>(QStringLiteral("Label5"));
  ASSERT_TRUE(link);
  EXPECT_EQ(link->text(), QUrl(QStringLiteral(VELMORA_SITE)).host());
  QTest::mouseClick(link, Qt::LeftButton);
  ASSERT_TRUE(browser.waitForCalls(1));
  EXPECT_EQ(browser.calls().at(0).arguments, QStringList{QStringLiteral(VELMORA_SITE)});
  // The recorder reports the window id as decimal text, hence the conversion.
  EXPECT_EQ(browser.calls().at(0).windowId, QString::number(window_->winId()));
  EXPECT_TRUE(window_->isVisible());
}

// After the three buttons Tab reaches the link, whose Enter opens the site.
TEST_F(GostrelWindow, FocusStartsOnTheTopButtonAndTabFollowsTheDocumentOrderThenTheLink) {
  RecordingStandIn browser(QStringLiteral("xdg-open"));
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_EQ(QApplication::focusWidget(), button("Command2"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button("Command3"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button("Command4"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  auto* link = window_->findChild<QLabel*>(QStringLiteral("Label5"));
  ASSERT_TRUE(link);
  EXPECT_EQ(QApplication::focusWidget(), link);
  QTest::keyClick(link, Qt::Key_Return);
  ASSERT_TRUE(browser.waitForCalls(1));
  EXPECT_EQ(browser.calls().at(0).arguments, QStringList{QStringLiteral(VELMORA_SITE)});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button("Command2")) << "only the buttons and the link take the focus";
}

TEST_F(GostrelWindow, IsAFixedCentredWindowWithTheFramesInScreenOrder) {
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Gostrel"));
  EXPECT_EQ(window_->size(), QSize(475, 530));
  // Equal minimum and maximum sizes are what make the window fixed.
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
  const QPoint screenCentre = window_->screen()->availableGeometry().center();
  // Centred up to the window manager's title bar, whose height is not known before the
  // window is first shown.
  const QPoint offCentre = window_->frameGeometry().center() - screenCentre;
  // The difference in height also takes in a bottom border, if the window manager draws one.
  const int titleBar = window_->frameGeometry().height() - window_->height();
  EXPECT_LE(std::abs(offCentre.x()), 2);
  // A window centred without its title bar sits off by half of that bar once it has one. With a
  // bar of 24 pixels, up to 14 are accepted: 12 for the half and 2 for rounding.
  EXPECT_LE(std::abs(offCentre.y()), titleBar / 2 + 2) << "title bar " << titleBar;

  const auto frame = [&](const char* name) { return window_->findChild<QGroupBox*>(QString::fromLatin1(name)); };
  EXPECT_EQ(frame("Frame1")->title(), QStringLiteral("Reversed Nicknames"));
  EXPECT_EQ(frame("Frame3")->title(), QStringLiteral("Big Font"));
  EXPECT_EQ(frame("Frame2")->title(), QStringLiteral("Different Font"));
  // bottom() is the last row inside a rectangle, so frames that touch pass and frames that overlap
  // by one row fail.
  EXPECT_LT(frame("Frame1")->geometry().bottom(), frame("Frame3")->geometry().top());
  EXPECT_LT(frame("Frame3")->geometry().bottom(), frame("Frame2")->geometry().top());

  const struct {
    const char* frame;
    const char* picture;
    QSize size;
  } pictures[] = {{"Frame1", "Image1", {429, 20}}, {"Frame2", "Image2", {429, 32}}, {"Frame3", "Image3", {429, 46}}};
  for (const auto& picture : pictures) {
    // Searched for inside its own frame, so a picture placed in another one is not found.
    const auto* shown = frame(picture.frame)->findChild<QLabel*>(QString::fromLatin1(picture.picture));
    ASSERT_TRUE(shown) << picture.picture;
    EXPECT_EQ(shown->pixmap().size(), picture.size) << picture.picture;
    EXPECT_TRUE(shown->isVisible()) << picture.picture;
  }
}

// The program by itself, as Velmora runs it: copied to the temporary folder and started
// from there, it opens a window captioned exactly "Gostrel".
TEST(GostrelProgram, RunsFromTheTemporaryFolderUnderItsCaption) {
  PrivateTempFolder temp;
  const QString copy = temp.path() + QStringLiteral("201.EXE");
  ASSERT_TRUE(QFile::copy(QStringLiteral(GOSTREL_PROGRAM), copy));
  // The copy needs the owner's execute permission to be started.
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcess program;
  program.setWorkingDirectory(temp.path());
  program.start(copy, {});
  ASSERT_TRUE(program.waitForStarted());
  // The search goes by caption alone, so no other window called "Gostrel" may be open, or it would
  // answer for the program.
  EXPECT_TRUE(waitUntil([] { return modAPI::FindWindowA(nullptr, "Gostrel") != 0; }));
  EXPECT_TRUE(QDir(temp.path()).entryList({QStringLiteral("GSTMP_*")}).isEmpty())
      << "nothing is written until a button is pressed";
  program.terminate();
  // Waits for the program to end before its folder is removed.
  program.waitForFinished();
}

// Gostrel run by a user who may not delete the older copy, nor put a new file beside it: a
// folder of that user's own, made read-only. The editor is started only on a file that holds
// exactly the document; an older copy with other text in it is reported instead.
class GostrelAsAnotherUser : public ::testing::Test {
protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run Gostrel as another user";
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) GTEST_SKIP() << "setpriv is not installed";
    // Everything the user needs lies in a folder of root's that all may read, outside the
    // test's own private folders.
    ASSERT_TRUE(base_.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(base_.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkdir(base_.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(GOSTREL_PROGRAM), program()));
    ASSERT_EQ(::chmod(QFile::encodeName(program()).constData(), 0755), 0);
    writeFileBytes(base_.filePath(QStringLiteral("bin/notepad.exe")),
                   "#!/bin/sh\nprintf '%s\\n' \"$*\" >>'" + QFile::encodeName(log()) + "'\n");
    ASSERT_EQ(::chmod(QFile::encodeName(base_.filePath(QStringLiteral("bin/notepad.exe"))).constData(), 0755), 0);
    for (const QString& owned : {base_.filePath(QStringLiteral("calls")), folder()}) {
      ASSERT_TRUE(QDir().mkdir(owned));
      ASSERT_EQ(::chown(QFile::encodeName(owned).constData(), user_, user_), 0);
    }
  }

  void TearDown() override {
    if (gostrel_.state() != QProcess::NotRunning) {
      gostrel_.kill();
      gostrel_.waitForFinished();
    }
    ::chmod(QFile::encodeName(folder()).constData(), 0700);
  }

  QString program() const { return base_.filePath(QStringLiteral("bin/gostrel")); }
  QString log() const { return base_.filePath(QStringLiteral("calls/editor.log")); }
  QString folder() const { return base_.filePath(QStringLiteral("tmp")); }
  QString documentPath() const { return folder() + QStringLiteral("/GSTMP_101.txt"); }

  // Leaves `older` as the user's own copy in the user's folder, which then takes no change.
  void leaveOlderCopy(const QByteArray& older) {
    writeFileBytes(documentPath(), older);
    ASSERT_EQ(::chown(QFile::encodeName(documentPath()).constData(), user_, user_), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(documentPath()).constData(), 0600), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0500), 0);
  }

  // Starts Gostrel as the user and presses "View Details" of the reversed nicknames.
  void startAndPressTheFirstButton() {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    environment.insert(QStringLiteral("PATH"), base_.filePath(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin"));
    environment.insert(QStringLiteral("TMPDIR"), folder());
    environment.insert(QStringLiteral("HOME"), folder());
    gostrel_.setProcessEnvironment(environment);
    const QString id = QString::number(user_);
    gostrel_.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                                               QStringLiteral("--clear-groups"), QStringLiteral("--"), program()});
    ASSERT_TRUE(gostrel_.waitForStarted());
    ASSERT_TRUE(waitUntil([] { return !windowsCaptionedGostrel().isEmpty(); }))
        << gostrel_.readAllStandardError().toStdString();
    const QString window = windowsCaptionedGostrel().first();
    // The button's centre, in the window's client area: Frame1 at 120, 675 twips, Command2
    // inside it at 2205, 1530, 2220 x 390 twips.
    testsupport::runCommand(QStringLiteral("xdotool"),
                            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), window,
                             QString::number((120 + 2205 + 1110) / 15), QString::number((675 + 1530 + 195) / 15),
                             QStringLiteral("click"), QStringLiteral("1")});
  }

  // The program's windows: its main window, and a message box titled as the program.
  static QStringList windowsCaptionedGostrel() {
    return testsupport::runCommand(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                    QStringLiteral("^Gostrel$")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QTemporaryDir base_{QStringLiteral("/tmp/gostrel-as-another-user-XXXXXX")};
  const uid_t user_ = testsupport::unusedUserId();
  QProcess gostrel_;
};

TEST_F(GostrelAsAnotherUser, AnOlderCopyWithOtherTextIsReportedAndNeverOpened) {
  const QByteArray older = runtime::loadResourceBytes("CUSTOM", 101) + QByteArray("o\0l\0d\0", 6);
  leaveOlderCopy(older);
  startAndPressTheFirstButton();
  EXPECT_TRUE(waitUntil([] { return windowsCaptionedGostrel().size() == 2; })) << "no message box";
  EXPECT_FALSE(QFile::exists(log())) << readFileBytes(log()).constData();
  EXPECT_EQ(readFileBytes(documentPath()), older);
}

TEST_F(GostrelAsAnotherUser, AnOlderCopyThatHoldsTheDocumentIsOpened) {
  leaveOlderCopy(runtime::loadResourceBytes("CUSTOM", 101));
  startAndPressTheFirstButton();
  EXPECT_TRUE(waitUntil([this] { return readFileBytes(log()) == QFile::encodeName(documentPath()) + '\n'; }))
      << readFileBytes(log()).constData();
  EXPECT_EQ(windowsCaptionedGostrel().size(), 1) << "a message box";
}

}  // namespace
