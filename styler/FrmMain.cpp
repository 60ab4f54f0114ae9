// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "FrmMain.h"

#include "AccessibleNames.h"
#include "Colours.h"
#include "Fonts.h"
#include "Frame.h"
#include "LinkLabel.h"
#include "RuntimeServices.h"
#include "Site.h"
#include "StyleTransforms.h"
#include "TextBoxes.h"
#include "Twips.h"
#include "modFunctions.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// Client area, in twips.
constexpr int kClientWidth = 10470;
constexpr int kClientHeight = 5160;

const QColor kFrameCaptionColour(38, 63, 234);
const QColor kLinkColour(0, 0, 255);

// The text boxes skip the cosmetic shaping of Latin text (kerning, ligatures), which is
// most of the cost of setting a long text; scripts that need shaping still get it.
QFont textBoxFont() {
  QFont font = fonts::tahoma();
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

// The object name is what findChild looks a control up by, so it should match the member's name.
// The parent owns the label.
QLabel* newLabel(const QString& text, QWidget* parent, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

// Returns the concrete box type, so that callers can reach members such as setWholeText or
// pasteCut that a plain QLineEdit lacks.
template <typename Box>
Box* newTextBox(QWidget* parent, const char* name) {
  auto* box = new Box(parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

QPushButton* newButton(const QString& text, QWidget* parent, const char* name) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

// A place in twips: left, top, width, height.
struct Place {
  int left, top, width, height;
};

void place(QWidget* control, const Place& at) {
  twips::place(control, at.left, at.top, at.width, at.height);
}

// Places a label that sizes itself to its text at its left and top.
void placeLabel(QLabel* label, const Place& at) { twips::placeSizedToText(label, at.left, at.top); }

// A label or a frame's caption is drawn in WindowText and a line edit's content in Text, so both
// are needed to cover the controls in the frame.
constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text};

void setTextColours(QWidget* widget, const QColor& colour) {
  for (QPalette::ColorRole role : kTextRoles) widgets::setColour(widget, role, colour);
}

}  // namespace

struct FrmMain::StyleRow {
  std::u16string sarnique::SixStyles::*style;
  QLabel* FrmMain::*label;
  const char* labelName;
  const char* labelText;
  Place labelPlace;
  StyleBox* FrmMain::*box;
  const char* boxName;
  Place boxPlace;
  QPushButton* FrmMain::*copy;
  const char* copyName;
  Place copyPlace;
};

// The frame's rows as the window reads them, the left column and then the right one; places
// are within the frame.
const FrmMain::StyleRow FrmMain::kStyleRows[6] = {
    {&sarnique::SixStyles::alternate,
     &FrmMain::Label2, "Label2", QT_TRANSLATE_NOOP("FrmMain", "Alternate:"), {345, 570, 855, 195},
     &FrmMain::txtAlternate, "txtAlternate", {345, 885, 3540, 315},
     &FrmMain::Command1, "Command1", {3960, 870, 960, 330}},
    {&sarnique::SixStyles::hacker,
     &FrmMain::Label3, "Label3", QT_TRANSLATE_NOOP("FrmMain", "Hacker:"), {345, 1455, 645, 195},
     &FrmMain::txtElite, "txtElite", {345, 1770, 3540, 315},
     &FrmMain::Command2, "Command2", {3960, 1770, 960, 330}},
    {&sarnique::SixStyles::spaced,
     &FrmMain::Label4, "Label4", QT_TRANSLATE_NOOP("FrmMain", "Spaced:"), {345, 2400, 660, 195},
     &FrmMain::txtSpaced, "txtSpaced", {345, 2715, 3540, 315},
     &FrmMain::Command3, "Command3", {3960, 2715, 960, 330}},
    {&sarnique::SixStyles::alternateHacker,
     &FrmMain::Label5, "Label5", QT_TRANSLATE_NOOP("FrmMain", "Alternate Hacker:"), {5370, 570, 1500, 195},
     &FrmMain::txtAlternateHacked, "txtAlternateHacked", {5370, 885, 3540, 315},
     &FrmMain::Command6, "Command6", {8985, 885, 960, 330}},
    {&sarnique::SixStyles::alternateSpaced,
     &FrmMain::Label6, "Label6", QT_TRANSLATE_NOOP("FrmMain", "Alternate Spaced:"), {5370, 1455, 1515, 195},
     &FrmMain::txtAlternateSpaced, "txtAlternateSpaced", {5370, 1770, 3540, 315},
     &FrmMain::Command5, "Command5", {8985, 1770, 960, 330}},
    {&sarnique::SixStyles::spacedHacker,
     &FrmMain::Label7, "Label7", QT_TRANSLATE_NOOP("FrmMain", "Spaced Hacker:"), {5385, 2400, 1305, 195},
     &FrmMain::txtSpacedHacked, "txtSpacedHacked", {5370, 2715, 3540, 315},
     &FrmMain::Command4, "Command4", {8985, 2715, 960, 330}},
};

const programstart::Identity FrmMain::kProgram{
    "sarnique", "Sarnique",
    "Sarnique, the nickname styler, turns a nickname into six styled variants to copy.",
    programstart::Pane::None};

FrmMain::FrmMain(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrmMain"));
  setWindowTitle(QString::fromLatin1(kProgram.title));
  runtime::makeFixedMainWindow(this, twips::size(kClientWidth, kClientHeight));
  createControls();
  setControlFonts();
  placeControls();
  setColours();
  setKeyboardOrder();
  nameForAssistiveTechnology();
  connectEvents();
  runtime::centreOnScreen(this);
}

void FrmMain::createControls() {
  Label8 = newLabel(tr("Enter your nickname to turn it into 6 different styles:"),
                    this, "Label8");
  TxtNickname = newTextBox<NicknameBox>(this, "TxtNickname");
  Command8 = newButton(tr("Clear"), this, "Command8");
  createOutputFrame();
  Label9 = new LinkLabel(site::address(), this);
  Label9->setObjectName(QStringLiteral("Label9"));
  Command7 = newButton(tr("Exit"), this, "Command7");
}

void FrmMain::createOutputFrame() {
  Frame1 = new Frame(tr(" Output "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  for (const StyleRow& row : kStyleRows) {
    this->*row.label = newLabel(tr(row.labelText), Frame1, row.labelName);
    this->*row.box = newTextBox<StyleBox>(Frame1, row.boxName);
    this->*row.copy = newButton(tr("Copy"), Frame1, row.copyName);
  }
}

void FrmMain::placeControls() {
  placeLabel(Label8, {975, 375, 3795, 195});
  twips::place(TxtNickname, 4920, 330, 3900, 315);
  twips::place(Command8, 8895, 315, 960, 330);
  twips::place(Frame1, 68, 870, 10335, 3675);
  placeOutputFrame();
  placeLabel(Label9, {180, 4740, 1605, 195});
  twips::place(Command7, 9030, 4635, 1335, 420);
}

void FrmMain::placeOutputFrame() {
  for (const StyleRow& row : kStyleRows) {
    placeLabel(this->*row.label, row.labelPlace);
    place(this->*row.box, row.boxPlace);
    place(this->*row.copy, row.copyPlace);
  }
}

bool FrmMain::isStyleLabel(const QWidget* control) const {
  return std::any_of(std::begin(kStyleRows), std::end(kStyleRows),
                     [&](const StyleRow& row) { return this->*row.label == control; });
}

// The font a control names for itself, so that nothing inherits the frame's bold caption.
QFont FrmMain::controlFont(const QWidget* control) const {
  if (control == Frame1 || isStyleLabel(control)) return fonts::tahoma(true);
  if (control == Label9) return fonts::tahoma(false, true);
  if (qobject_cast<const QLineEdit*>(control)) return textBoxFont();
  return fonts::tahoma();
}

// Each control gets its font once, before the labels size themselves to their text.
void FrmMain::setControlFonts() {
  // findChildren searches recursively, so the controls inside the frame are reached from here as
  // well.
  for (QWidget* control : findChildren<QWidget*>()) control->setFont(controlFont(control));
}

// The frame's caption in its blue; the controls inside keep the usual text colours.
void FrmMain::setColours() {
  setTextColours(Frame1, kFrameCaptionColour);
  const QPalette usual = QApplication::palette();
  for (QWidget* control : Frame1->findChildren<QWidget*>()) {
    for (QPalette::ColorRole role : kTextRoles) widgets::setColour(control, role, usual.color(role));
  }
  widgets::setColour(Label9, QPalette::WindowText, kLinkColour);
}

void FrmMain::setKeyboardOrder() {
  QWidget* const order[] = {TxtNickname, txtSpacedHacked, txtSpaced, txtAlternate,
                            txtAlternateHacked, Command1, txtElite, txtAlternateSpaced,
                            Command2, Command3, Command4, Command5, Command6, Command7,
                            Command8};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  placeLinksInTabOrderAfter(Command8, {Label9});
}

// Each box is read by its label; the six Copy buttons by what they copy.
void FrmMain::nameForAssistiveTechnology() {
  widgets::nameAfterLabel(TxtNickname, Label8);
  for (const StyleRow& row : kStyleRows) {
    StyleBox* box = this->*row.box;
    QPushButton* copy = this->*row.copy;
    widgets::nameAfterLabel(box, this->*row.label);
    copy->setAccessibleName(copy->text() + QLatin1Char(' ') + box->accessibleName());
  }
}

void FrmMain::connectEvents() {
  connect(TxtNickname, &QLineEdit::textChanged, this, &FrmMain::TxtNickname_Change);
  connect(TxtNickname, &NicknameBox::pasteCut, this, &FrmMain::TxtNickname_PasteCut);
  connect(TxtNickname, &NicknameBox::dropUnreadable, this, &FrmMain::TxtNickname_DropUnreadable);
  for (const StyleRow& row : kStyleRows) {
    connect(this->*row.copy, &QPushButton::clicked, this,
            [this, box = this->*row.box] { copyStyleBox(box); });
  }
  connect(Command7, &QPushButton::clicked, this, &FrmMain::Command7_Click);
  connect(Command8, &QPushButton::clicked, this, &FrmMain::Command8_Click);
  connect(Label9, &LinkLabel::clicked, this, &FrmMain::Label9_Click);
}

// Each style is computed from the nickname box itself, never from another style box.
void FrmMain::TxtNickname_Change() {
  const sarnique::SixStyles styles = sarnique::sixStyles(TxtNickname->text().toStdU16String());
  for (const StyleRow& row : kStyleRows) {
    (this->*row.box)->setWholeText(QString::fromStdU16String(styles.*row.style));
  }
}

// Empties the clipboard and puts the box's text, as it stands, on it; an empty box leaves
// the clipboard empty. A clipboard that cannot be taken is said in a message box.
void FrmMain::copyStyleBox(const StyleBox* styleBox) {
  // One try covers both clipboard calls, so a failure of either gives the same message. If the
  // clear throws, the text is neither read nor set.
  try {
    runtime::clearClipboard();
    const QString text = styleBox->wholeText();
    if (!text.isEmpty()) runtime::setClipboardText(text);
  } catch (const runtime::PlatformError& error) {
    runtime::messageBox(error.message(), runtime::vbExclamation);
  }
}

// The nickname box took what fits of a paste or a drop; the user learns that the rest is
// left out, in characters as the user sees them.
void FrmMain::TxtNickname_PasteCut(qsizetype held, qsizetype offered, qsizetype taken) {
  runtime::messageBox(tr("The nickname box holds at most %1 characters: it took the "
                         "first %2 of the %3 characters pasted.")
                          .arg(held)
                          .arg(taken)
                          .arg(offered),
                      runtime::vbExclamation);
}

void FrmMain::TxtNickname_DropUnreadable() {
  runtime::messageBox(tr("The dropped text could not be read from the program it came "
                         "from: the nickname box is left as it was."),
                      runtime::vbExclamation);
}

// Closing a window ends the program only through Qt's rule about the last window; quit asks the
// event loop to end explicitly.
void FrmMain::Command7_Click() {
  close();
  QCoreApplication::quit();
}

// Clears the style boxes too, through textChanged. When the box is already empty no signal is sent
// and nothing is recomputed.
void FrmMain::Command8_Click() { TxtNickname->setText(QString()); }

void FrmMain::Label9_Click() {
  modFunctions::OpenLink(site::address("/"), winId());
}
