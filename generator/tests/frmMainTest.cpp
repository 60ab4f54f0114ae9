// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Brimsey's window on a real (virtual) display: what it opens with, "Generate" and the
// text box's maximum length, typing and pasting past it, "Copy to Clipboard" before and
// after a name, the keyboard, and the link to the web site through a recording xdg-open.
#include "TestSupport.h"
#include "frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Five to nine letters: a capital consonant, then vowels and consonants in turn.
const QRegularExpression kWellFormedName(
    u"^[BCDFGHJKLMNPQRSTVWXZ][aeiouy](?:[bcdfghjklmnpqrstvwxz][aeiouy]){1,3}[bcdfghjklmnpqrstvwxz]?$"_s);

QClipboard* clipboard() { return QGuiApplication::clipboard(); }

// Every test gets a fresh window that is already shown and active. The tests depend on that state,
// because key events and the checks of the focus widget need a window that holds the keyboard
// focus.
class BrimseyWindow : public ::testing::Test {
protected:
  void SetUp() override {
    window = std::make_unique<frmMain>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    // activateWindow() only asks the window system for activation, which arrives later through the
    // event loop. Without this wait the focus checks could run while no widget has the focus.
    ASSERT_TRUE(testsupport::waitUntil([this] { return window->isActiveWindow(); }));
  }

  template <typename Control = QWidget>
  Control* control(const char* name) const {
    // The lookup needs both the object name and the type to match. A miss is reported with EXPECT
    // because this function returns a value, and the ASSERT macros work only in functions that
    // return void.
    auto* found = window->findChild<Control*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  QLineEdit* nameBox() const { return control<QLineEdit>("txtName"); }
  void generate() const { QTest::mouseClick(control<QPushButton>("cmdGener"), Qt::LeftButton); }
  void copy() const { QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton); }

  // Goes through the clipboard and Ctrl+V, not setText(), so the box treats the text as user
  // input. It overwrites the clipboard, so a test that checks the clipboard has to set it again
  // afterwards.
  void pasteIntoNameBox(const QString& text) const {
    clipboard()->setText(text);
    nameBox()->setFocus();
    QTest::keyClick(nameBox(), Qt::Key_V, Qt::ControlModifier);
  }

  std::unique_ptr<frmMain> window;
};

TEST_F(BrimseyWindow, OpensFixedWithCaptionFocusOnGenerateAndAnEmptyBoxWithoutLimit) {
  EXPECT_EQ(window->windowTitle(), u"Brimsey"_s);
  EXPECT_EQ(window->size(), QSize(304, 121));
  // Equal minimum and maximum sizes are what make the window fixed.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>("cmdGener"));
  EXPECT_TRUE(control<QPushButton>("cmdGener")->font().bold());
  EXPECT_FALSE(control<QPushButton>("Command1")->font().bold());
  EXPECT_EQ(control<QLabel>("Label1")->text(), u"Press Generate to create a random nickname!"_s);
  EXPECT_EQ(control<QGroupBox>("Frame1")->title(), QString());
  EXPECT_EQ(nameBox()->text(), QString());

  // More than the toolkit's usual 32767 characters fit before the first name.
  const QString long_ = QString(u"nick"_s).repeated(10000);
  // Four letters repeated 10000 times make 40000 characters, above the 32767 that a QLineEdit
  // accepts unless told otherwise.
  pasteIntoNameBox(long_);
  EXPECT_EQ(nameBox()->text(), long_);
}

TEST_F(BrimseyWindow, EachGenerateShowsAWellFormedNameAndLimitsTheBoxToItsLength) {
  // Text typed by hand comes first, so that the first press has something to replace. Any remains
  // of it would fail the match against the whole name below.
  QTest::keyClicks(nameBox(), u"my own typing"_s);
  QSet<qsizetype> lengths;
  // With five equally likely lengths, a given one stays away for 200 presses with probability
  // 0.8^200, about 4e-20, so the check of all five lengths does not fail by chance.
  for (int press = 0; press < 200; ++press) {
    generate();
    const QString name = nameBox()->text();
    ASSERT_TRUE(kWellFormedName.match(name).hasMatch()) << '"' << name << '"';
    // The limit has to grow as well as shrink. If a limit of five were still in force when a
    // nine-letter name was set, the box would keep five letters, and the sizes would differ once
    // the limit became nine.
    ASSERT_EQ(nameBox()->maxLength(), name.size()) << name;
    lengths.insert(name.size());
  }
  EXPECT_EQ(lengths, (QSet<qsizetype>{5, 6, 7, 8, 9}));
}

TEST_F(BrimseyWindow, TypingAndPastingStopAtTheLengthOfTheLastName) {
  generate();
  const QString name = nameBox()->text();
  const auto length = name.size();

  nameBox()->setFocus();
  // The cursor goes behind the last letter, so the typed letters would be appended if the full box
  // took them.
  QTest::keyClick(nameBox(), Qt::Key_End);
  QTest::keyClicks(nameBox(), u"xyz"_s);
  EXPECT_EQ(nameBox()->text(), name);

  // With everything selected, the first letter typed replaces the whole name and the rest fill the
  // box up to the limit. After a six-letter name "abcdef" remains.
  QTest::keyClick(nameBox(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(nameBox(), u"abcdefghijklmnop"_s);
  EXPECT_EQ(nameBox()->text(), u"abcdefghijklmnop"_s.left(length));

  // Clearing empties the text but must leave the limit in place: after a seven-letter name the
  // paste stops at "Pasted " with its space.
  nameBox()->clear();
  pasteIntoNameBox(u"Pasted far too long"_s);
  EXPECT_EQ(nameBox()->text(), u"Pasted far too long"_s.left(length));
}

TEST_F(BrimseyWindow, CopyPutsTheBoxAsItStandsOnTheClipboard) {
  // Known text on the clipboard shows that copying an empty box really overwrites it, and does not
  // just leave it alone.
  clipboard()->setText(u"old text"_s);
  copy();
  EXPECT_EQ(clipboard()->text(), QString()) << "before the first name";

  generate();
  const QString name = nameBox()->text();
  copy();
  EXPECT_EQ(clipboard()->text(), name);

  nameBox()->setFocus();
  QTest::keyClick(nameBox(), Qt::Key_End);
  QTest::keyClick(nameBox(), Qt::Key_Backspace);
  copy();
  EXPECT_EQ(clipboard()->text(), name.chopped(1)) << "an edit is copied as edited";
}

TEST_F(BrimseyWindow, EnterCopiesFromTheBoxAndPressesAFocusedGenerate) {
  generate();
  clipboard()->setText(u"old text"_s);
  nameBox()->setFocus();
  QTest::keyClick(nameBox(), Qt::Key_Return);
  EXPECT_EQ(clipboard()->text(), nameBox()->text());

  const QString before = nameBox()->text();
  auto* generateButton = control<QPushButton>("cmdGener");
  generateButton->setFocus();
  // The press is observed through the signal, since a new name could by chance equal the old one
  // and comparing texts would then prove nothing.
  bool pressed = false;
  QObject::connect(generateButton, &QPushButton::clicked, [&pressed] { pressed = true; });
  QTest::keyClick(generateButton, Qt::Key_Return);
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(kWellFormedName.match(nameBox()->text()).hasMatch());
  EXPECT_EQ(clipboard()->text(), before) << "Enter on Generate does not copy";
}

// The link, last in the order, opens the site on Enter.
TEST_F(BrimseyWindow, TabGoesFromGenerateToTheBoxToCopyToTheLinkWhichEnterFollowsAndBack) {
  // Set up before Enter is pressed, so that the call is recorded.
  testsupport::RecordingStandIn browser(u"xdg-open"_s);
  // The focus starts on "cmdGener", so four Tabs make one full round. Following the link in
  // between must leave the focus on it, because the next Tab is sent to whichever widget has the
  // focus.
  const char* order[] = {"txtName", "Command1", "Label2", "cmdGener"};
  for (const char* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(next));
    if (QLatin1String(next) != QLatin1String("Label2")) continue;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(browser.waitForCalls(1));
    EXPECT_EQ(browser.calls()[0].arguments, QStringList{QStringLiteral(VELMORA_SITE)});
  }
}

TEST_F(BrimseyWindow, TheLinkShowsTheHostAndOpensTheBaseAddressExactly) {
  auto* link = control<QLabel>("Label2");
  EXPECT_EQ(link->text(), QUrl(QStringLiteral(VELMORA_SITE)).host());  // the bare host form
  EXPECT_TRUE(link->font().underline());
  EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_TRUE(link->autoFillBackground());
  EXPECT_EQ(link->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
  EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);

  testsupport::RecordingStandIn browser(u"xdg-open"_s);
  QTest::mouseClick(link, Qt::LeftButton);
  ASSERT_TRUE(browser.waitForCalls(1));
  const QList<testsupport::Invocation> calls = browser.calls();
  // Waiting for one call does not rule out a second, so the count is checked on its own.
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].arguments, QStringList{QStringLiteral(VELMORA_SITE)});
  EXPECT_EQ(calls[0].windowId, QString::number(window->winId()));
  EXPECT_TRUE(window->isVisible());
}

}  // namespace
