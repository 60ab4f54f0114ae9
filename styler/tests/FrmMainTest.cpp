// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Sarnique's window on a real (virtual) display: typing, deleting, pasting, the Copy
// buttons and the clipboard, Clear, the keyboard order and the link to the web site.
#include "FrmMain.h"
#include "HexUnits.h"
#include "StyleTransforms.h"
#include "TextBoxes.h"
#include "TestSupport.h"

#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The order is that of the members of SixStyles. An index therefore means the same style here, in
// styleBoxTexts() and in expectedStyles(): 0 is the alternating case and 5 the spaced Hacker
// style. Reordering one of the three means reordering them all.
constexpr std::array<const char*, 6> kStyleBoxes = {
    "txtAlternate",       "txtElite",           "txtSpaced",
    "txtAlternateHacked", "txtAlternateSpaced", "txtSpacedHacked"};

using SixTexts = std::array<QString, 6>;

QClipboard* clipboard() { return QGuiApplication::clipboard(); }

class SarniqueWindow : public ::testing::Test {
protected:
  void SetUp() override {
    window = std::make_unique<FrmMain>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // A widget has the keyboard focus only while its window is active, and activation is up to the
    // window system and comes later. Hence the wait below; without it the first keys could arrive
    // before the focus does.
    window->activateWindow();
    nickname()->setFocus();
    ASSERT_TRUE(testsupport::waitUntil([this] { return nickname()->hasFocus(); }));
  }

  template <typename Control = QWidget>
  Control* control(const char* name) const {
    // The lookup matches both type and object name, so a box of the right name but another class
    // counts as not found. The check is an EXPECT because gtest's ASSERT macros only compile in
    // functions that return void.
    auto* found = window->findChild<Control*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  QLineEdit* nickname() const { return control<QLineEdit>("TxtNickname"); }

  SixTexts styleBoxTexts() const {
    SixTexts texts;
    for (std::size_t i = 0; i < kStyleBoxes.size(); ++i) {
      // text() would not do here: a long box without the focus holds only the end of its text, and
      // wholeText() gives all of it in either state.
      texts[i] = control<StyleBox>(kStyleBoxes[i])->wholeText();
    }
    return texts;
  }

  static SixTexts expectedStyles(const QString& text) {
    // The expected texts come from sixStyles() itself, so a comparison with them checks that the
    // window shows its results, not that the results are right; the tests with literal strings do
    // that. The conversions copy UTF-16 units one for one, so lone surrogates and null characters
    // survive.
    const sarnique::SixStyles styles = sarnique::sixStyles(text.toStdU16String());
    return {QString::fromStdU16String(styles.alternate),
            QString::fromStdU16String(styles.hacker),
            QString::fromStdU16String(styles.spaced),
            QString::fromStdU16String(styles.alternateHacker),
            QString::fromStdU16String(styles.alternateSpaced),
            QString::fromStdU16String(styles.spacedHacker)};
  }

  void click(const char* buttonName) const {
    QTest::mouseClick(control<QPushButton>(buttonName), Qt::LeftButton);
  }

  // Goes through the box's own key handler, which inserts at the caret and replaces the selection.
  // The result is exactly the pasted text only if the box was empty before, so callers clear it
  // between pastes.
  void pasteIntoNickname(const QString& text) const {
    clipboard()->setText(text);
    nickname()->setFocus();
    QTest::keyClick(nickname(), Qt::Key_V, Qt::ControlModifier);
  }

  // On the screen, a point in the nickname box after the end of a short text.
  QPoint endOfNickname() const {
    return nickname()->mapToGlobal(QPoint(nickname()->width() - 4, nickname()->height() / 2));
  }

  std::unique_ptr<FrmMain> window;
};

TEST_F(SarniqueWindow, EveryKeystrokeShowsAllSixStylesAndDeletingToEmptyEmptiesThem) {
  struct AfterKey {
    char key;
    SixTexts styles;
  };
  const AfterKey typing[] = {
      {'n', {u"n"_s, u"n"_s, u"n "_s, u"n"_s, u"n "_s, u"n "_s}},
      {'i', {u"nI"_s, u"n\u00EF"_s, u"n i "_s, u"nI"_s, u"n I "_s, u"n \u00EF "_s}},
      {'c', {u"nIc"_s, u"n\u00EFc"_s, u"n i c "_s, u"nIc"_s, u"n I c "_s,
             u"n \u00EF c "_s}},
      {'k', {u"nIcK"_s, u"n\u00EFck"_s, u"n i c k "_s, u"nIc]<"_s, u"n I c K "_s,
             u"n \u00EF c k "_s}},
  };
  for (const AfterKey& step : typing) {
    QTest::keyClick(nickname(), step.key);
    EXPECT_EQ(styleBoxTexts(), step.styles) << "after typing " << step.key;
  }
  // The last entry holds six null strings; QString compares a null string equal to an empty one.
  const SixTexts afterDeletion[] = {expectedStyles(u"nic"_s), expectedStyles(u"ni"_s),
                                    expectedStyles(u"n"_s), SixTexts{}};
  for (const SixTexts& expected : afterDeletion) {
    QTest::keyClick(nickname(), Qt::Key_Backspace);
    EXPECT_EQ(styleBoxTexts(), expected) << "nickname now \"" << nickname()->text().toStdString() << '"';
  }
}

TEST_F(SarniqueWindow, ClearEmptiesTheNicknameAndTheSixBoxesAndLeavesTheClipboard) {
  // Clear is tried first on a window with nothing typed, then on a filled one; the text put here
  // must outlast both.
  clipboard()->setText(u"already on the clipboard"_s);
  click("Command8");
  EXPECT_EQ(nickname()->text(), QString());
  EXPECT_EQ(styleBoxTexts(), SixTexts{});

  QTest::keyClicks(nickname(), u"Ozzy"_s);
  // O at position 1 becomes small, z at 2 and y at 4 become capitals. The check makes sure that
  // the second Clear has something to empty.
  ASSERT_EQ(styleBoxTexts()[0], u"oZzY"_s);
  click("Command8");
  EXPECT_EQ(nickname()->text(), QString());
  EXPECT_EQ(styleBoxTexts(), SixTexts{});
  EXPECT_EQ(clipboard()->text(), u"already on the clipboard"_s);
}

TEST_F(SarniqueWindow, EachCopyButtonPutsItsOwnBoxOnTheClipboard) {
  struct CopyCase {
    const char* button;
    QString copied;
  };
  // Typed "Tommy Boy"; the spaced styles keep their trailing space.
  const CopyCase cases[] = {
      {"Command1", u"tOmMy bOy"_s},
      {"Command2", u"T0MM\u00FF \u00DF0\u00FF"_s},
      {"Command3", u"T o m m y   B o y "_s},
      {"Command6", u"toMM\u00FF bo\u00FF"_s},
      {"Command5", u"t O m M y   b O y "_s},
      {"Command4", u"T 0 M M \u00FF   \u00DF 0 \u00FF "_s},
  };
  // The space takes position 6, so B falls on the odd 7 and becomes small: "tOmMy bOy". Its Hacker
  // form has "o", not "0", because each capital O becomes a small o that is not replaced again. In
  // the spaced form three spaces part the words: the one after y, the space itself and the one
  // after it.
  QTest::keyClicks(nickname(), u"Tommy Boy"_s);
  for (const CopyCase& copy : cases) {
    click(copy.button);
    EXPECT_EQ(clipboard()->text(), copy.copied) << copy.button;
  }
}

TEST_F(SarniqueWindow, AnEditedBoxIsCopiedAsEditedUntilTheNextKeystroke) {
  QTest::keyClicks(nickname(), u"nick"_s);
  QLineEdit* hacker = control<QLineEdit>("txtElite");
  QTest::mouseClick(hacker, Qt::LeftButton);
  // A click leaves the caret under the pointer, so End is needed for the addition to land after
  // the text.
  QTest::keyClick(hacker, Qt::Key_End);
  QTest::keyClicks(hacker, u" 2000"_s);
  click("Command2");
  EXPECT_EQ(clipboard()->text(), u"n\u00EFck 2000"_s);

  // The edit lasts only until the nickname changes: the next key computes all six styles anew from
  // the nickname and " 2000" is gone.
  nickname()->setFocus();
  QTest::keyClick(nickname(), Qt::Key_End);
  QTest::keyClick(nickname(), 's');
  EXPECT_EQ(control<StyleBox>("txtElite")->wholeText(), u"n\u00EFcks"_s);
  EXPECT_EQ(styleBoxTexts(), expectedStyles(u"nicks"_s));
}

TEST_F(SarniqueWindow, CopyBesideAnEmptyBoxEmptiesTheClipboard) {
  clipboard()->setText(u"old text"_s);
  click("Command3");
  EXPECT_EQ(clipboard()->text(), QString());
  const QMimeData* offered = clipboard()->mimeData();
  // Empty text alone would also fit a clipboard that offers an empty string; having no formats
  // shows that nothing is offered at all.
  EXPECT_TRUE(offered == nullptr || offered->formats().isEmpty());
}

TEST_F(SarniqueWindow, AwkwardPastedNicknamesGiveWhatTheRulesGive) {
  // A whole box of 32,767 UTF-16 units, "ae" runs and surrogate pairs included.
  const QString full = QString(u"Kae\U0001F600zV "_s).repeated(4096).left(NicknameBox::kMaxLength);
  // The _s suffix takes the literal's length, so the text with \0 is not cut there. The literal
  // with the lone surrogates is split into pieces because b and c are hexadecimal digits and would
  // otherwise be read as part of the escape before them.
  const QString awkward[] = {
      full,
      QString(u"ni\0ck"_s),
      u"\u202Enick\u202C name"_s,
      u"e\u0301a\u0308o\u0303 nick"_s,
      QString(u"a\xD800" "b\xDC00" "c"_s),
      u"\U0001F600\U0001F601ab"_s,
  };
  for (const QString& text : awkward) {
    pasteIntoNickname(text);
    // Stops here if the box changed or cut the text, since the styles below are worked out from
    // the text as it was offered.
    ASSERT_EQ(nickname()->text(), text) << "the nickname box took " << nickname()->text().size()
                                        << " of " << text.size() << " units";
    EXPECT_EQ(styleBoxTexts(), expectedStyles(text)) << text.left(40).toStdString();
    nickname()->clear();
  }
  EXPECT_EQ(styleBoxTexts(), SixTexts{});
}

// Answers the next message boxes with OK and keeps what they said.
class MessageBoxAnswerer {
public:
  // The answerer has to exist before the paste: a modal box may run its own event loop and hold up
  // the call that opened it, and then only a timer firing inside that loop can press OK. The
  // connection ends with timer_, a member, so the captured this stays valid.
  MessageBoxAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // The cast gives null both when no modal widget is open and when it is of another kind; the
      // next tick, 20 ms later, looks again.
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      said_.append(box->text());
      box->button(QMessageBox::Ok)->click();
    });
    timer_.start(20);
  }
  const QStringList& said() const { return said_; }

private:
  QTimer timer_;
  QStringList said_;
};

TEST_F(SarniqueWindow, APasteBeyondTheNicknameBoxIsCutAtAWholeCharacterAndSaidSo) {
  // 1,048,576 units; the limit falls between the halves of a surrogate pair.
  const QString megabyte = u"ab "_s + QString(u"Kae\U0001F600zV "_s).repeated(1 << 17).chopped(3);
  ASSERT_TRUE(megabyte.at(NicknameBox::kMaxLength - 1).isHighSurrogate());
  const QString taken = megabyte.left(NicknameBox::kMaxLength - 1);
  struct PasteCase {
    const char* how;
    std::function<void()> paste;
  };
  const PasteCase pastes[] = {
      {"Ctrl+V", [&] { pasteIntoNickname(megabyte); }},
      {"the middle button",
       [&] {
         if (!clipboard()->supportsSelection()) return;
         clipboard()->setText(megabyte, QClipboard::Selection);
         QTest::mouseClick(nickname(), Qt::MiddleButton);
       }},
      {"the context menu",
       [&] {
         clipboard()->setText(megabyte);
         QContextMenuEvent opening(QContextMenuEvent::Mouse, QPoint(5, 5),
                                   nickname()->mapToGlobal(QPoint(5, 5)));
         QApplication::sendEvent(nickname(), &opening);
         // Deleted on close, which may come while the message box runs.
         const QPointer<QWidget> menu = QApplication::activePopupWidget();
         ASSERT_NE(menu, nullptr);
         QAction* paste = nullptr;
         for (QAction* item : menu->actions()) {
           if (item->text().contains(u"Paste"_s)) paste = item;
         }
         ASSERT_NE(paste, nullptr);
         paste->trigger();
         if (menu != nullptr) menu->close();
       }},
  };
  for (const PasteCase& paste : pastes) {
    MessageBoxAnswerer answerer;
    paste.paste();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answerer.said().isEmpty(); })) << paste.how;
    // In characters as seen: "ab " and 4,095 pieces of seven and "Kae" were taken, of
    // "ab ", 131,072 pieces and "Kae\U0001F600" less the last piece's "zV ".
    EXPECT_EQ(answerer.said(), QStringList{u"The nickname box holds at most 28671 characters: it "
                                           u"took the first 28671 of the 917504 characters "
                                           u"pasted."_s})
        << paste.how;
    EXPECT_EQ(nickname()->text(), taken) << paste.how;
    EXPECT_EQ(styleBoxTexts(), expectedStyles(taken)) << paste.how;
    nickname()->clear();
  }

  // Typed into a full box, a key is refused and nothing is said.
  pasteIntoNickname(megabyte.left(NicknameBox::kMaxLength - 2) + u"ab"_s);
  ASSERT_EQ(nickname()->text().size(), NicknameBox::kMaxLength);
  QTest::keyClick(nickname(), 'x');
  EXPECT_EQ(nickname()->text().size(), NicknameBox::kMaxLength);
  EXPECT_TRUE(nickname()->text().endsWith(u"ab"_s));
  // The full box's keys still do what they do besides typing.
  QTest::keyClick(nickname(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(nickname(), Qt::Key_Backspace);
  EXPECT_EQ(nickname()->text(), QString());
}

// --- Whole characters at the limit of the nickname box.

enum class Insertion { Typed, InputMethod, Pasted };

struct AtTheLimit {
  const char* why;
  Insertion how;
  qsizetype room;        // units left in the box, filled with "x"s up to them
  QString offered;
  QString kept;
  int offeredCharacters;  // as the user sees them; said when something is left out of a paste
  int keptCharacters;
};

TEST_F(SarniqueWindow, WhatDoesNotFitIsCutWhereACharacterEndsAndAPasteSaysSoInCharacters) {
  const QString family = u"\U0001F469\u200D\U0001F469\u200D\U0001F467"_s;
  const AtTheLimit cases[] = {
      {"an emoji typed into one unit of room", Insertion::Typed, 1, u"\U0001F600"_s, {}, 1, 0},
      {"an emoji typed into two units", Insertion::Typed, 2, u"\U0001F600"_s, u"\U0001F600"_s, 1, 1},
      {"a letter and its accent typed into one unit", Insertion::Typed, 1, u"e\u0301"_s, {}, 1, 0},
      {"an input method's emoji into one unit", Insertion::InputMethod, 1, u"\U0001F600"_s, {}, 1, 0},
      {"an input method's text into two units", Insertion::InputMethod, 2, u"a\U0001F600"_s,
       u"a"_s, 2, 1},
      {"a pasted surrogate pair", Insertion::Pasted, 3, u"ab\U0001F600"_s, u"ab"_s, 3, 2},
      {"a pasted letter keeps its accents", Insertion::Pasted, 2, u"ae\u0301\u0302"_s, u"a"_s, 2, 1},
      {"a pasted joined emoji does not end in a joiner", Insertion::Pasted, 5, u"ab"_s + family,
       u"ab"_s, 3, 2},
      {"pasted flags stay pairs", Insertion::Pasted, 6, u"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA"_s,
       u"\U0001F1EB\U0001F1F7"_s, 2, 1},
      {"a paste that fits exactly", Insertion::Pasted, 3, u"a\U0001F600"_s, u"a\U0001F600"_s, 2, 2},
  };
  for (const AtTheLimit& row : cases) {
    const QString filled(NicknameBox::kMaxLength - row.room, u'x');
    nickname()->setText(filled);
    MessageBoxAnswerer answerer;
    if (row.how == Insertion::Typed) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, row.offered);
      QApplication::sendEvent(nickname(), &press);
    } else if (row.how == Insertion::InputMethod) {
      QInputMethodEvent commit;
      commit.setCommitString(row.offered);
      QApplication::sendEvent(nickname(), &commit);
    } else {
      pasteIntoNickname(row.offered);
    }
    EXPECT_EQ(nickname()->text(), filled + row.kept) << row.why;
    EXPECT_EQ(styleBoxTexts(), expectedStyles(filled + row.kept)) << row.why;
    QStringList said;
    if (row.how == Insertion::Pasted && row.kept != row.offered) {
      said << u"The nickname box holds at most %1 characters: it took the first %2 of the %3 "
              u"characters pasted."_s.arg(filled.size() + row.keptCharacters)
                  .arg(row.keptCharacters)
                  .arg(row.offeredCharacters);
    }
    EXPECT_EQ(answerer.said(), said) << row.why;
  }
}

// The count of characters in the messages against the grapheme rules applied to the whole
// text, on generated texts of letters, marks, joined emoji, flags, CR LF, a prepended mark,
// Hangul jamo and controls, and of plain letters alone.
qsizetype graphemesByTheRules(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype count = 0;
  while (finder.toNextBoundary() != -1) ++count;
  return count;
}

TEST(NicknameBoxCharacters, CountAsTheGraphemeRulesOverTheWholeText) {
  const QString plain[] = {u"a"_s, u"Z"_s, u" "_s, u"~"_s, u"\u00A0"_s, u"\u00E9"_s, u"\u00FF"_s,
                           u"\u0100"_s, u"\u02B0"_s, u"\u02FF"_s};
  const QString others[] = {
      u"\u00A9"_s, u"\u00AE"_s, u"\u0301"_s, u"\u0308"_s, u"\r"_s, u"\n"_s, u"\t"_s,
      u"\u00AD"_s, u"\u0600"_s, u"\u1100"_s, u"\u1161"_s, u"\u11A8"_s, u"\u200D"_s,
      u"\uFE0F"_s, u"\U0001F469"_s, u"\U0001F1EB"_s, u"\U0001F1F7"_s, u"\u0915"_s,
      u"\u094D"_s, u"\u05D0"_s, u"\xD800"_s, u"\xDC00"_s};
  const QStringList plainOnly(std::begin(plain), std::end(plain));
  const QStringList mixed = plainOnly + QStringList(std::begin(others), std::end(others));
  std::mt19937 random(32767);
  std::uniform_int_distribution<int> length(0, 30);
  for (const QStringList* pieces : {&mixed, &plainOnly}) {
    std::uniform_int_distribution<qsizetype> pick(0, pieces->size() - 1);
    for (int i = 0; i < 20000; ++i) {
      QString text;
      for (int n = length(random); n > 0; --n) text += pieces->at(pick(random));
      ASSERT_EQ(NicknameBox::characterCount(text), graphemesByTheRules(text)) << hexUnits(text.toStdU16String());
    }
  }
}

// --- Drops with the real pointer.

// Its text, offered as a drop, counting how often the text is asked for.
class CountingMimeData : public QMimeData {
public:
  int timesAsked = 0;

protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
    if (mimeType == u"text/plain"_s) ++const_cast<CountingMimeData*>(this)->timesAsked;
    return QMimeData::retrieveData(mimeType, type);
  }
};

// A small window of its own, beside Sarnique's, that starts a drag of its text when the
// left button goes down on it.
class DragSource : public QWidget {
public:
  explicit DragSource(const QString& text) : text_(text) {
    setGeometry(10, 10, 60, 40);
    show();
  }
  int timesAsked() const { return timesAsked_; }

protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* drag = new QDrag(this);
    auto* offered = new CountingMimeData;
    offered->setText(text_);
    drag->setMimeData(offered);
    drag->exec(Qt::CopyAction);
    timesAsked_ = offered->timesAsked;
  }

private:
  QString text_;
  int timesAsked_ = -1;
};

// Presses the left button at `from` on the screen, moves the pointer to `to` over `target`
// and lets go, with the X test extension (xdotool). The button goes up only after `target`
// has seen the drag move over it twice, so that a program dragging from elsewhere has its
// answer to the first move before the drop. Each step is started from the event loop, which
// runs inside the drag while it lasts, and only once the move that let it go has been
// answered: the toolkit answers a dragging program after the move's event has returned, and a
// Qt program that is dragging passes over every move of the pointer until that answer is in,
// so a step started from inside the event could move the pointer before the answer went out
// (a loaded machine delays it) and the drag would wait for good.
class PointerDrag : public QObject {
public:
  PointerDrag(QPoint from, QPoint to, QWidget* target) : to_(to) {
    target->installEventFilter(this);
    connect(&xdotool_, &QProcess::finished, this, &PointerDrag::advance);
    run(move(from) + QStringList{u"mousedown"_s, u"1"_s} + move(from + QPoint(20, 20)) + move(to));
  }
  bool waitUntilDropped() {
    return testsupport::waitUntil([this] { return dropped_; }, std::chrono::seconds(20));
  }
  // Where the drag stands, for a message.
  std::string state() const {
    return "step " + std::to_string(step_) + ", moves seen " + std::to_string(moves_) + ", xdotool " +
           (xdotool_.state() == QProcess::NotRunning ? "ended" : "running");
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::DragMove) {
      ++moves_;
      QMetaObject::invokeMethod(this, &PointerDrag::advance, Qt::QueuedConnection);
    }
    return false;
  }

private:
  static QStringList move(QPoint point) {
    return {u"mousemove"_s, u"--sync"_s, QString::number(point.x()), QString::number(point.y())};
  }
  void run(const QStringList& arguments) {
    ++step_;
    xdotool_.start(u"xdotool"_s, arguments);
  }
  // The next step once the last one has ended and the target has seen as many moves.
  void advance() {
    if (xdotool_.state() != QProcess::NotRunning) return;
    if (step_ == 3) {
      dropped_ = true;
    } else if (moves_ >= step_) {
      run(step_ == 1 ? move(to_ + QPoint(1, 0)) : QStringList{u"mouseup"_s, u"1"_s});
    }
  }

  QPoint to_;
  QProcess xdotool_;
  int step_ = 0;
  int moves_ = 0;
  bool dropped_ = false;
};

TEST_F(SarniqueWindow, ADropIsReadOnceAndWhatDoesNotFitIsCutAtAWholeCharacterAndSaidSo) {
  struct DropCase {
    const char* why;
    QString before;  // the nickname box's text, the drop going to its end
    QString dropped;
    QString after;
    QStringList said;
  };
  const QString filled(NicknameBox::kMaxLength - 2, u'x');
  const QString mebibyte = QString(u"Kae\U0001F600zV "_s).repeated(1 << 17);
  const DropCase drops[] = {
      {"a drop that fits", u"nick"_s, u" \U0001F600 name"_s, u"nick \U0001F600 name"_s, {}},
      {"a drop that does not fit", filled, u"ae\u0301\U0001F600"_s, filled + u"a"_s,
       {u"The nickname box holds at most 32766 characters: it took the first 1 of the 3 "
        u"characters pasted."_s}},
      // 4,095 pieces of seven characters and "Kae" fit beside "nick".
      {"a drop of a mebibyte", u"nick"_s, mebibyte,
       u"nick"_s + mebibyte.left(NicknameBox::kMaxLength - 4),
       {u"The nickname box holds at most 28672 characters: it took the first 28668 of the 917504 "
        u"characters pasted."_s}},
  };
  for (const DropCase& drop : drops) {
    nickname()->setText(drop.before);
    DragSource source(drop.dropped);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));
    MessageBoxAnswerer answerer;
    PointerDrag drag(source.mapToGlobal(source.rect().center()), endOfNickname(), nickname());
    ASSERT_TRUE(drag.waitUntilDropped()) << drop.why << ": " << drag.state();
    ASSERT_TRUE(testsupport::waitUntil([&] { return source.timesAsked() >= 0; })) << drop.why;
    EXPECT_EQ(source.timesAsked(), 1) << drop.why;
    EXPECT_EQ(nickname()->text(), drop.after) << drop.why;
    EXPECT_EQ(styleBoxTexts(), expectedStyles(drop.after)) << drop.why;
    EXPECT_EQ(answerer.said(), drop.said) << drop.why;
  }
}

// A Qt program sends a drop's text in one request to the display server, which takes at
// most 16 MiB: the program ends before it has handed over a longer text. Sarnique waits for
// it once, says so and leaves the box as it was.
TEST_F(SarniqueWindow, ADropThatTheOtherProgramCannotHandOverIsSaidAndLeavesTheBox) {
  nickname()->setText(u"nick"_s);
  QProcess source;
  source.start(QStringLiteral(SARNIQUE_DRAG_SOURCE), {QString::number(16 * 1024 * 1024)});
  ASSERT_TRUE(testsupport::waitUntil([&] { return source.canReadLine(); }));
  const QStringList centre = QString::fromLatin1(source.readLine()).split(u' ');
  ASSERT_EQ(centre.size(), 2);
  MessageBoxAnswerer answerer;
  PointerDrag drag(QPoint(centre[0].toInt(), centre[1].toInt()), endOfNickname(), nickname());
  ASSERT_TRUE(drag.waitUntilDropped()) << drag.state();
  ASSERT_TRUE(testsupport::waitUntil([&] { return !answerer.said().isEmpty(); },
                                     std::chrono::seconds(30)));
  EXPECT_EQ(answerer.said(), QStringList{u"The dropped text could not be read from the program "
                                         u"it came from: the nickname box is left as it was."_s});
  EXPECT_EQ(nickname()->text(), u"nick"_s);
  source.kill();
  source.waitForFinished();
}

// How much dark there is in an image, and where it lies from left to right on average: the
// same text drawn at glyph positions that differ by less than a pixel (a layout that starts
// elsewhere rounds elsewhere) keeps both.
struct Ink {
  double total = 0;
  double centreX = 0;
};

Ink inkOf(const QImage& image) {
  Ink ink;
  double weightedX = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // White counts 0 and black 255, so light backgrounds add little and the strokes of the text
      // weigh most.
      const double dark = 255 - qGray(image.pixel(x, y));
      ink.total += dark;
      weightedX += dark * x;
    }
  }
  // The darkness-weighted mean of x: two equally dark pixels at 10 and 20 give 15. A blank image
  // keeps 0 instead of dividing by zero.
  if (ink.total > 0) ink.centreX = weightedX / ink.total;
  return ink;
}

// A long style box lays out only its end while it is not being edited: it must show the
// same as a plain box holding the whole text (up to where a glyph's edge is rounded), hand over the whole text to Copy, and put the
// caret where a click lands as that plain box would.
TEST_F(SarniqueWindow, ALongStyleBoxLooksAndActsAsABoxHoldingTheWholeText) {
  // 14 units 800 times are 11200, which the nickname box takes uncut, and the spaced style is
  // 22400 long, far beyond the 256 units with which a box without the focus starts its end.
  const QString nick = QString(u"Kaelstrom Boy "_s).repeated(800);
  pasteIntoNickname(nick);
  const SixTexts expected = expectedStyles(nick);
  ASSERT_EQ(styleBoxTexts(), expected);
  for (std::size_t i = 0; i < kStyleBoxes.size(); ++i) {
    auto* box = control<StyleBox>(kStyleBoxes[i]);
    // The yardstick: an ordinary box with the same parent, font, palette and geometry, so that
    // only the way the text is held can differ. It lives for one round of the loop and leaves its
    // parent when destroyed.
    QLineEdit plain(box->parentWidget());
    plain.setMaxLength(box->maxLength());
    plain.setFont(box->font());
    plain.setPalette(box->palette());
    plain.setGeometry(box->geometry());
    plain.setText(expected[i]);
    plain.show();
    // A new sibling is stacked on top; lowered, it does not cover the box under test.
    plain.lower();
    // Both pictures are taken before any click, because a click gives the focus, moves the whole
    // text into the box and shows a caret.
    const Ink shown = inkOf(box->grab().toImage()), whole = inkOf(plain.grab().toImage());
    EXPECT_NEAR(shown.total, whole.total, whole.total / 50) << kStyleBoxes[i];
    EXPECT_NEAR(shown.centreX, whole.centreX, 0.5) << kStyleBoxes[i];

    const QPoint where(box->width() / 3, box->height() / 2);
    QTest::mouseClick(&plain, Qt::LeftButton, {}, where);
    // The press gives the focus first, and the box then takes its whole text and repaints at once,
    // so that its scroll position is up to date when the click is turned into a caret position.
    // Without that repaint the carets compared below could differ.
    QTest::mouseClick(box, Qt::LeftButton, {}, where);
    EXPECT_EQ(box->text(), expected[i]) << kStyleBoxes[i];
    EXPECT_EQ(box->cursorPosition(), plain.cursorPosition()) << kStyleBoxes[i];
    // Takes the focus off the clicked box, so that the next key sets its text as for any box not
    // being edited, with a long text again kept beside the box.
    nickname()->setFocus();
  }
  QTest::keyClick(nickname(), Qt::Key_End);
  QTest::keyClick(nickname(), 'z');
  const SixTexts afterKey = expectedStyles(nick + u"z"_s);
  EXPECT_EQ(styleBoxTexts(), afterKey);
  // The boxes are back to showing only an end, so this proves that Copy takes the whole text;
  // Command4 belongs to the last box, index 5.
  click("Command4");
  EXPECT_EQ(clipboard()->text(), afterKey[5]);
}

TEST_F(SarniqueWindow, LinkOpensTheSiteAndSarniqueStaysOpen) {
  testsupport::RecordingStandIn browser(u"xdg-open"_s);
  QLabel* link = control<QLabel>("Label9");
  EXPECT_EQ(link->text(), QStringLiteral(VELMORA_SITE));
  QTest::mouseClick(link, Qt::LeftButton);
  ASSERT_TRUE(browser.waitForCalls(1));
  const QList<testsupport::Invocation> calls = browser.calls();
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].arguments, QStringList{QStringLiteral(VELMORA_SITE "/")});
  EXPECT_EQ(calls[0].windowId, QString::number(window->winId()));
  EXPECT_TRUE(window->isVisible());
}

// The link comes after the keyboard order's last control, and Enter on it opens the site.
TEST_F(SarniqueWindow, TabVisitsTheControlsInTheirKeyboardOrderThenTheLinkWhichEnterFollows) {
  testsupport::RecordingStandIn browser(u"xdg-open"_s);
  const char* order[] = {"txtSpacedHacked", "txtSpaced", "txtAlternate", "txtAlternateHacked",
                         "Command1", "txtElite", "txtAlternateSpaced", "Command2", "Command3",
                         "Command4", "Command5", "Command6", "Command7", "Command8",
                         "Label9", "TxtNickname"};
  for (const char* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(next));
    if (QLatin1String(next) != QLatin1String("Label9")) continue;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(browser.waitForCalls(1));
    EXPECT_EQ(browser.calls()[0].arguments, QStringList{QStringLiteral(VELMORA_SITE "/")});
  }
}

TEST_F(SarniqueWindow, CaptionSizeCentreAndFrame) {
  EXPECT_EQ(window->windowTitle(), u"Sarnique"_s);
  EXPECT_EQ(window->size(), QSize(698, 344));
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  const QPoint screenCentre = window->screen()->availableGeometry().center();
  // The horizontal and vertical offsets are added, so 2 pixels off in both directions still
  // passes.
  EXPECT_LE((window->frameGeometry().center() - screenCentre).manhattanLength(), 4);
  auto* frame = control<QGroupBox>("Frame1");
  EXPECT_EQ(frame->title(), u" Output "_s);
  // A widget inherits its parent's font unless it sets its own, so a bold frame can pass bold on
  // to what it contains; the boxes and buttons are checked below for staying regular.
  EXPECT_TRUE(frame->font().bold());
  EXPECT_FALSE(nickname()->font().bold());
  EXPECT_FALSE(control<QLineEdit>("txtElite")->font().bold());
  EXPECT_FALSE(control<QPushButton>("Command1")->font().bold());
  EXPECT_TRUE(control<QLabel>("Label5")->font().bold());
  EXPECT_TRUE(control<QLabel>("Label9")->font().underline());
}

}  // namespace
