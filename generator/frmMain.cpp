// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "frmMain.h"

#include "Colours.h"
#include "Fonts.h"
#include "Frame.h"
#include "LinkLabel.h"
#include "NameMaker.h"
#include "RuntimeServices.h"
#include "Site.h"
#include "Twips.h"
#include "modFunctions.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace {

// Client area, in twips.
constexpr int kClientWidth = 4560;
// At 15 twips to a pixel the client area is 304 by 121 pixels.
constexpr int kClientHeight = 1815;

const QColor kLinkColour(0, 0, 255);

// The parent comes last among the arguments and, as usual in Qt, deletes the control. The
// accessibility tests refer to controls by the object name set here.
template <typename Control, typename... Arguments>
Control* newControl(const char* name, Arguments&&... arguments) {
  auto* control = new Control(std::forward<Arguments>(arguments)...);
  control->setObjectName(QLatin1String(name));
  return control;
}

// A text box's maximum length where 0 means no limit (Qt's own zero would take nothing).
void setMaxLength(QLineEdit* box, int maxLength) {
  box->setMaxLength(maxLength == 0 ? std::numeric_limits<int>::max() : maxLength);
}

// The source holds just the two run time functions and no state, so every caller can build its
// own.
brimsey::RandomSource runTimeGenerator() {
  return {runtime::randomNumber, runtime::reseedFromTimeOfDay};
}

}  // namespace

const programstart::Identity frmMain::kProgram{
    "brimsey", "Brimsey",
    "Brimsey, the nickname generator, makes up pronounceable random nicknames to copy.",
    programstart::Pane::None};

frmMain::frmMain(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QString::fromLatin1(kProgram.title));
  runtime::makeFixedMainWindow(this, twips::size(kClientWidth, kClientHeight));
  createControls();
  placeControls();
  setControlFonts();
  setColoursAndPointers();
  setKeyboardOrder();
  nameForAssistiveTechnology();
  connectEvents();
  runtime::centreOnScreen(this);
}

void frmMain::createControls() {
  Frame1 = newControl<Frame>("Frame1", this);
  Label1 = newControl<QLabel>("Label1", tr("Press Generate to create a random nickname!"),
                              Frame1);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setWordWrap(true);
  txtName = newControl<QLineEdit>("txtName", Frame1);
  setMaxLength(txtName, 0);
  cmdGener = newControl<QPushButton>("cmdGener", tr("Generate"), Frame1);
  Command1 = newControl<QPushButton>("Command1", tr("Copy to Clipboard"), Frame1);
  // The button that Enter presses: from the text box, Enter copies the name as edited.
  Command1->setDefault(true);
  cmdGener->setAutoDefault(true);
  Label2 = newControl<LinkLabel>("Label2", site::host(), Frame1);
}

void frmMain::placeControls() {
  // The frame begins 3 pixels above the client area and ends 2 pixels inside its right and bottom
  // edges. The places below are relative to the frame.
  twips::place(Frame1, 45, -45, 4485, 1830);
  twips::place(Label1, 525, 255, 3495, 345);
  twips::place(txtName, 285, 705, 3870, 285);
  twips::place(cmdGener, 510, 1065, 1695, 375);
  twips::place(Command1, 2220, 1065, 1695, 375);
  twips::place(Label2, 75, 1560, 1125, 195);
}

void frmMain::setControlFonts() {
  // This reaches Frame1 and everything inside it, so it must come before the two special fonts,
  // which it would otherwise overwrite.
  for (QWidget* control : findChildren<QWidget*>()) control->setFont(fonts::tahoma());
  cmdGener->setFont(fonts::tahoma(true));
  Label2->setFont(fonts::tahoma(false, true));
  // Must follow setFont, since the text is measured in the current font; the result replaces the
  // size given in placeControls.
  Label2->adjustSize();  // sized to its text
}

void frmMain::setColoursAndPointers() {
  const QPalette usual = QApplication::palette();
  widgets::setColour(Label1, QPalette::WindowText, usual.color(QPalette::ButtonText));
  widgets::setColour(Label2, QPalette::WindowText, kLinkColour);
  widgets::setColour(Label2, QPalette::Window, usual.color(QPalette::Button));
  Label2->setAutoFillBackground(true);
  Label2->setCursor(Qt::ArrowCursor);
}

void frmMain::setKeyboardOrder() {
  setTabOrder(cmdGener, txtName);
  setTabOrder(txtName, Command1);
  placeLinksInTabOrderAfter(Command1, {Label2});
  cmdGener->setFocus();
}

// Label1 is an instruction rather than a name, so the box has a name of its own and the
// instruction as its description.
void frmMain::nameForAssistiveTechnology() {
  Label1->setBuddy(txtName);
  txtName->setAccessibleName(tr("Nickname"));
  txtName->setAccessibleDescription(Label1->text());
}

void frmMain::connectEvents() {
  connect(cmdGener, &QPushButton::clicked, this, &frmMain::cmdGener_Click);
  connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
  // A default button answers Enter by itself only inside a QDialog, and this window is a plain
  // QWidget, so the box passes Enter on.
  connect(txtName, &QLineEdit::returnPressed, Command1, &QPushButton::click);
  connect(Label2, &LinkLabel::clicked, this, &frmMain::Label2_Click);
}

// The name maker's name: its length L becomes the box's maximum length, so the box keeps
// the first L of the eleven letters, whatever the user had typed.
void frmMain::cmdGener_Click() {
  const brimsey::Name name = brimsey::makeName(runTimeGenerator());
  // The limit must be set before the text, because setText cuts to the limit in force: after a
  // five-letter name, a seven-letter one would otherwise lose two letters. With length 7,
  // "Tuvapomirez" becomes "Tuvapom".
  setMaxLength(txtName, name.length);
  txtName->setText(QString::fromLatin1(name.letters));
}

void frmMain::Command1_Click() {
  // Both calls are inside the try, as an exception must not leave a slot and pass through Qt's
  // event loop.
  try {
    runtime::clearClipboard();
    runtime::setClipboardText(txtName->text());
  } catch (const runtime::PlatformError& error) {
    runtime::messageBox(error.message(), runtime::vbExclamation);
  }
}

void frmMain::Label2_Click() {
  modFunctions::OpenLink(site::address(), winId());
}
