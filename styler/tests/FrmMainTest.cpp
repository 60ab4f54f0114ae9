// Sarnique's window on a real (virtual) display: typing, deleting, pasting, the Copy
// buttons and the clipboard, Clear, the keyboard order and the link to the web site.
#include "FrmMain.h"
#include "StyleTransforms.h"
#include "TextBoxes.h"
#include "TestSupport.h"

#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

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
    window->activateWindow();
    nickname()->setFocus();
    ASSERT_TRUE(testsupport::waitUntil([this] { return nickname()->hasFocus(); }));
  }

  template <typename Control = QWidget>
  Control* control(const char* name) const {
    auto* found = window->findChild<Control*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  QLineEdit* nickname() const { return control<QLineEdit>("TxtNickname"); }

  SixTexts styleBoxTexts() const {
    SixTexts texts;
    for (std::size_t i = 0; i < kStyleBoxes.size(); ++i) {
      texts[i] = control<StyleBox>(kStyleBoxes[i])->wholeText();
    }
    return texts;
  }

  static SixTexts expectedStyles(const QString& text) {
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

  void pasteIntoNickname(const QString& text) const {
    clipboard()->setText(text);
    nickname()->setFocus();
    QTest::keyClick(nickname(), Qt::Key_V, Qt::ControlModifier);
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
  const SixTexts afterDeletion[] = {expectedStyles(u"nic"_s), expectedStyles(u"ni"_s),
                                    expectedStyles(u"n"_s), SixTexts{}};
  for (const SixTexts& expected : afterDeletion) {
    QTest::keyClick(nickname(), Qt::Key_Backspace);
    EXPECT_EQ(styleBoxTexts(), expected) << "nickname now \"" << nickname()->text().toStdString() << '"';
  }
}

TEST_F(SarniqueWindow, ClearEmptiesTheNicknameAndTheSixBoxesAndLeavesTheClipboard) {
  clipboard()->setText(u"already on the clipboard"_s);
  click("Command8");
  EXPECT_EQ(nickname()->text(), QString());
  EXPECT_EQ(styleBoxTexts(), SixTexts{});

  QTest::keyClicks(nickname(), u"Ozzy"_s);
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
  QTest::keyClick(hacker, Qt::Key_End);
  QTest::keyClicks(hacker, u" 2000"_s);
  click("Command2");
  EXPECT_EQ(clipboard()->text(), u"n\u00EFck 2000"_s);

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
  EXPECT_TRUE(offered == nullptr || offered->formats().isEmpty());
}

TEST_F(SarniqueWindow, AwkwardPastedNicknamesGiveWhatTheRulesGive) {
  // A whole box of 32,767 UTF-16 units, "ae" runs and surrogate pairs included.
  const QString full = QString(u"Kae\U0001F600zV "_s).repeated(4096).left(NicknameBox::kMaxLength);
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
  MessageBoxAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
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
         QWidget* menu = QApplication::activePopupWidget();
         ASSERT_NE(menu, nullptr);
         QAction* paste = nullptr;
         for (QAction* item : menu->actions()) {
           if (item->text().contains(u"Paste"_s)) paste = item;
         }
         ASSERT_NE(paste, nullptr);
         paste->trigger();
         menu->close();
       }},
  };
  for (const PasteCase& paste : pastes) {
    MessageBoxAnswerer answerer;
    paste.paste();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answerer.said().isEmpty(); })) << paste.how;
    EXPECT_EQ(answerer.said(), QStringList{u"The nickname box holds at most 32767 characters: it "
                                           u"took the first 32766 of the 1048576 characters "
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
      const double dark = 255 - qGray(image.pixel(x, y));
      ink.total += dark;
      weightedX += dark * x;
    }
  }
  if (ink.total > 0) ink.centreX = weightedX / ink.total;
  return ink;
}

// A long style box lays out only its end while it is not being edited: it must show the
// same as a plain box holding the whole text (up to where a glyph's edge is rounded), hand over the whole text to Copy, and put the
// caret where a click lands as that plain box would.
TEST_F(SarniqueWindow, ALongStyleBoxLooksAndActsAsABoxHoldingTheWholeText) {
  const QString nick = QString(u"Kaelstrom Boy "_s).repeated(800);
  pasteIntoNickname(nick);
  const SixTexts expected = expectedStyles(nick);
  ASSERT_EQ(styleBoxTexts(), expected);
  for (std::size_t i = 0; i < kStyleBoxes.size(); ++i) {
    auto* box = control<StyleBox>(kStyleBoxes[i]);
    QLineEdit plain(box->parentWidget());
    plain.setMaxLength(box->maxLength());
    plain.setFont(box->font());
    plain.setPalette(box->palette());
    plain.setGeometry(box->geometry());
    plain.setText(expected[i]);
    plain.show();
    plain.lower();
    const Ink shown = inkOf(box->grab().toImage()), whole = inkOf(plain.grab().toImage());
    EXPECT_NEAR(shown.total, whole.total, whole.total / 50) << kStyleBoxes[i];
    EXPECT_NEAR(shown.centreX, whole.centreX, 0.5) << kStyleBoxes[i];

    const QPoint where(box->width() / 3, box->height() / 2);
    QTest::mouseClick(&plain, Qt::LeftButton, {}, where);
    QTest::mouseClick(box, Qt::LeftButton, {}, where);
    EXPECT_EQ(box->text(), expected[i]) << kStyleBoxes[i];
    EXPECT_EQ(box->cursorPosition(), plain.cursorPosition()) << kStyleBoxes[i];
    nickname()->setFocus();
  }
  QTest::keyClick(nickname(), Qt::Key_End);
  QTest::keyClick(nickname(), 'z');
  const SixTexts afterKey = expectedStyles(nick + u"z"_s);
  EXPECT_EQ(styleBoxTexts(), afterKey);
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
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  const QPoint screenCentre = window->screen()->availableGeometry().center();
  EXPECT_LE((window->frameGeometry().center() - screenCentre).manhattanLength(), 4);
  auto* frame = control<QGroupBox>("Frame1");
  EXPECT_EQ(frame->title(), u" Output "_s);
  EXPECT_TRUE(frame->font().bold());
  EXPECT_FALSE(nickname()->font().bold());
  EXPECT_FALSE(control<QLineEdit>("txtElite")->font().bold());
  EXPECT_FALSE(control<QPushButton>("Command1")->font().bold());
  EXPECT_TRUE(control<QLabel>("Label5")->font().bold());
  EXPECT_TRUE(control<QLabel>("Label9")->font().underline());
}

}  // namespace
