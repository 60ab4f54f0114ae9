#include "FrmMain.h"

#include "AccessibleNames.h"
#include "Fonts.h"
#include "Frame.h"
#include "LinkLabel.h"
#include "RuntimeServices.h"
#include "StyleTransforms.h"
#include "TextBoxes.h"
#include "Twips.h"
#include "modAPI.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <iterator>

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

QLabel* newLabel(const QString& text, QWidget* parent, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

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

// Places a label that sizes itself to its text at its left and top.
void placeLabel(QLabel* label, int left, int top, int width, int height) {
  twips::place(label, left, top, width, height);
  label->adjustSize();
}

constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text};

void setRoleColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

void setTextColours(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : kTextRoles) palette.setColor(role, colour);
  widget->setPalette(palette);
}

}  // namespace

FrmMain::FrmMain(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrmMain"));
  setWindowTitle(QStringLiteral("Sarnique"));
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
  Label8 = newLabel(QStringLiteral("Enter your nickname to turn it into 6 different styles:"),
                    this, "Label8");
  TxtNickname = newTextBox<NicknameBox>(this, "TxtNickname");
  Command8 = newButton(QStringLiteral("Clear"), this, "Command8");
  createOutputFrame();
  Label9 = new LinkLabel(QString::fromUtf8(VELMORA_SITE), this);
  Label9->setObjectName(QStringLiteral("Label9"));
  Command7 = newButton(QStringLiteral("Exit"), this, "Command7");
}

void FrmMain::createOutputFrame() {
  Frame1 = new Frame(QStringLiteral(" Output "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Label2 = newLabel(QStringLiteral("Alternate:"), Frame1, "Label2");
  txtAlternate = newTextBox<StyleBox>(Frame1, "txtAlternate");
  Command1 = newButton(QStringLiteral("Copy"), Frame1, "Command1");
  Label3 = newLabel(QStringLiteral("Hacker:"), Frame1, "Label3");
  txtElite = newTextBox<StyleBox>(Frame1, "txtElite");
  Command2 = newButton(QStringLiteral("Copy"), Frame1, "Command2");
  Label4 = newLabel(QStringLiteral("Spaced:"), Frame1, "Label4");
  txtSpaced = newTextBox<StyleBox>(Frame1, "txtSpaced");
  Command3 = newButton(QStringLiteral("Copy"), Frame1, "Command3");
  Label5 = newLabel(QStringLiteral("Alternate Hacker:"), Frame1, "Label5");
  txtAlternateHacked = newTextBox<StyleBox>(Frame1, "txtAlternateHacked");
  Command6 = newButton(QStringLiteral("Copy"), Frame1, "Command6");
  Label6 = newLabel(QStringLiteral("Alternate Spaced:"), Frame1, "Label6");
  txtAlternateSpaced = newTextBox<StyleBox>(Frame1, "txtAlternateSpaced");
  Command5 = newButton(QStringLiteral("Copy"), Frame1, "Command5");
  Label7 = newLabel(QStringLiteral("Spaced Hacker:"), Frame1, "Label7");
  txtSpacedHacked = newTextBox<StyleBox>(Frame1, "txtSpacedHacked");
  Command4 = newButton(QStringLiteral("Copy"), Frame1, "Command4");
}

void FrmMain::placeControls() {
  placeLabel(Label8, 975, 375, 3795, 195);
  twips::place(TxtNickname, 4920, 330, 3900, 315);
  twips::place(Command8, 8895, 315, 960, 330);
  twips::place(Frame1, 68, 870, 10335, 3675);
  placeOutputFrame();
  placeLabel(Label9, 180, 4740, 1605, 195);
  twips::place(Command7, 9030, 4635, 1335, 420);
}

void FrmMain::placeOutputFrame() {
  placeLabel(Label2, 345, 570, 855, 195);
  twips::place(txtAlternate, 345, 885, 3540, 315);
  twips::place(Command1, 3960, 870, 960, 330);
  placeLabel(Label3, 345, 1455, 645, 195);
  twips::place(txtElite, 345, 1770, 3540, 315);
  twips::place(Command2, 3960, 1770, 960, 330);
  placeLabel(Label4, 345, 2400, 660, 195);
  twips::place(txtSpaced, 345, 2715, 3540, 315);
  twips::place(Command3, 3960, 2715, 960, 330);
  placeLabel(Label5, 5370, 570, 1500, 195);
  twips::place(txtAlternateHacked, 5370, 885, 3540, 315);
  twips::place(Command6, 8985, 885, 960, 330);
  placeLabel(Label6, 5370, 1455, 1515, 195);
  twips::place(txtAlternateSpaced, 5370, 1770, 3540, 315);
  twips::place(Command5, 8985, 1770, 960, 330);
  placeLabel(Label7, 5385, 2400, 1305, 195);
  twips::place(txtSpacedHacked, 5370, 2715, 3540, 315);
  twips::place(Command4, 8985, 2715, 960, 330);
}

// The font a control names for itself, so that nothing inherits the frame's bold caption.
QFont FrmMain::controlFont(const QWidget* control) const {
  const QWidget* const boldControls[] = {Frame1, Label2, Label3, Label4, Label5, Label6, Label7};
  if (std::find(std::begin(boldControls), std::end(boldControls), control) != std::end(boldControls))
    return fonts::tahoma(true);
  if (control == Label9) return fonts::tahoma(false, true);
  if (qobject_cast<const QLineEdit*>(control)) return textBoxFont();
  return fonts::tahoma();
}

// Each control gets its font once, before the labels size themselves to their text.
void FrmMain::setControlFonts() {
  for (QWidget* control : findChildren<QWidget*>()) control->setFont(controlFont(control));
}

// The frame's caption in its blue; the controls inside keep the usual text colours.
void FrmMain::setColours() {
  setTextColours(Frame1, kFrameCaptionColour);
  const QPalette usual = QApplication::palette();
  for (QWidget* control : Frame1->findChildren<QWidget*>()) {
    QPalette palette = control->palette();
    for (QPalette::ColorRole role : kTextRoles) palette.setColor(role, usual.color(role));
    control->setPalette(palette);
  }
  setRoleColour(Label9, QPalette::WindowText, kLinkColour);
}

void FrmMain::setKeyboardOrder() {
  QWidget* const order[] = {TxtNickname, txtSpacedHacked, txtSpaced, txtAlternate,
                            txtAlternateHacked, Command1, txtElite, txtAlternateSpaced,
                            Command2, Command3, Command4, Command5, Command6, Command7,
                            Command8};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  placeLinksInTabOrderAfter(Command8, {Label9});
}

std::array<std::pair<QPushButton*, StyleBox*>, 6> FrmMain::copyButtons() const {
  return {{{Command1, txtAlternate},
           {Command2, txtElite},
           {Command3, txtSpaced},
           {Command6, txtAlternateHacked},
           {Command5, txtAlternateSpaced},
           {Command4, txtSpacedHacked}}};
}

// Each box is read by its label; the six Copy buttons by what they copy.
void FrmMain::nameForAssistiveTechnology() {
  const std::pair<QLabel*, QLineEdit*> labelledBoxes[] = {
      {Label8, TxtNickname},        {Label2, txtAlternate},       {Label3, txtElite},
      {Label4, txtSpaced},          {Label5, txtAlternateHacked}, {Label6, txtAlternateSpaced},
      {Label7, txtSpacedHacked},
  };
  for (const auto& [label, box] : labelledBoxes) widgets::nameAfterLabel(box, label);
  for (const auto& [button, box] : copyButtons()) {
    button->setAccessibleName(button->text() + QLatin1Char(' ') + box->accessibleName());
  }
}

void FrmMain::connectEvents() {
  connect(TxtNickname, &QLineEdit::textChanged, this, &FrmMain::TxtNickname_Change);
  connect(TxtNickname, &NicknameBox::pasteCut, this, &FrmMain::TxtNickname_PasteCut);
  for (const auto& [button, styleBox] : copyButtons()) {
    connect(button, &QPushButton::clicked, this,
            [this, box = styleBox] { copyStyleBox(box); });
  }
  connect(Command7, &QPushButton::clicked, this, &FrmMain::Command7_Click);
  connect(Command8, &QPushButton::clicked, this, &FrmMain::Command8_Click);
  connect(Label9, &LinkLabel::clicked, this, &FrmMain::Label9_Click);
}

// Each style is computed from the nickname box itself, never from another style box.
void FrmMain::TxtNickname_Change() {
  const sarnique::SixStyles styles = sarnique::sixStyles(TxtNickname->text().toStdU16String());
  txtAlternate->setWholeText(QString::fromStdU16String(styles.alternate));
  txtElite->setWholeText(QString::fromStdU16String(styles.hacker));
  txtSpaced->setWholeText(QString::fromStdU16String(styles.spaced));
  txtAlternateHacked->setWholeText(QString::fromStdU16String(styles.alternateHacker));
  txtAlternateSpaced->setWholeText(QString::fromStdU16String(styles.alternateSpaced));
  txtSpacedHacked->setWholeText(QString::fromStdU16String(styles.spacedHacker));
}

// Empties the clipboard and puts the box's text, as it stands, on it; an empty box leaves
// the clipboard empty. A clipboard that cannot be taken is said in a message box.
void FrmMain::copyStyleBox(const StyleBox* styleBox) {
  try {
    runtime::clearClipboard();
    const QString text = styleBox->wholeText();
    if (!text.isEmpty()) runtime::setClipboardText(text);
  } catch (const runtime::PlatformError& error) {
    runtime::messageBox(error.message(), runtime::vbExclamation);
  }
}

// The nickname box took what fits of a paste or a drop; the user learns that the rest is
// left out.
void FrmMain::TxtNickname_PasteCut(qsizetype offered, qsizetype taken) {
  runtime::messageBox(QStringLiteral("The nickname box holds at most %1 characters: it took the "
                                     "first %2 of the %3 characters pasted.")
                          .arg(NicknameBox::kMaxLength)
                          .arg(taken)
                          .arg(offered),
                      runtime::vbExclamation);
}

void FrmMain::Command7_Click() {
  close();
  QCoreApplication::quit();
}

void FrmMain::Command8_Click() { TxtNickname->setText(QString()); }

void FrmMain::Label9_Click() {
  modAPI::ShellExecuteA(static_cast<modAPI::HWND>(winId()), "open", VELMORA_SITE "/", nullptr,
                        nullptr, modAPI::SW_SHOW);
}
