// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "frmMain.h"

#include "Colours.h"
#include "Fonts.h"
#include "Frame.h"
#include "LinkLabel.h"
#include "Pictures.h"
#include "RuntimeServices.h"
#include "Site.h"
#include "Twips.h"
#include "modFunctions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <initializer_list>
#include <utility>

namespace {

constexpr int kClientWidth = 7125;
constexpr int kClientHeight = 7950;

QLabel* wrappingLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// Read as GIF, and only as GIF: Qt asks no other image format plugin about the file. On a
// high-DPI screen the picture drawn at twice the size is shown.
QLabel* examplePicture(const QString& resource, QWidget* parent) {
  auto* picture = new QLabel(parent);
  picture->setPixmap(widgets::pictureForRatio(resource, "gif", parent->devicePixelRatioF()));
  return picture;
}

// Places a picture at `left`, `top` twips, at its own size.
void placePicture(QLabel* picture, int left, int top) {
  picture->move(twips::toPixels(left), twips::toPixels(top));
  picture->resize(picture->pixmap().deviceIndependentSize().toSize());
}

// The details of a trick cannot be shown: an older copy of the document is in the way, and
// it holds something else.
class OlderCopyInTheWay : public runtime::PlatformError {
public:
  OlderCopyInTheWay(int id, const runtime::PlatformError& cause)
      : PlatformError(QCoreApplication::translate("frmMain",
                                                  "The details of this trick cannot be shown: the older file "
                                                  "GSTMP_%1.txt in your temporary folder cannot be replaced, and it "
                                                  "holds other text.\n\n%2")
                          .arg(id)
                          .arg(cause.message())) {}
};

// True when the file at `path` holds exactly `bytes`.
bool holdsExactly(const QString& path, const QByteArray& bytes) {
  try {
    return runtime::readOwnFile(path, bytes.size()) == bytes;
  } catch (const runtime::PlatformError&) {
    return false;
  }
}

}  // namespace

const programstart::Identity frmMain::kProgram{
    "gostrel", "Gostrel",
    "Gostrel, the nickname tricks guide, explains a reversed name, a different font and a big font.",
    programstart::Pane::None};

frmMain::frmMain(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QString::fromLatin1(kProgram.title));
  runtime::makeFixedMainWindow(this, twips::size(kClientWidth, kClientHeight));
  createControls();
  nameControls();
  setControlFonts();
  placeControls();
  setKeyboardOrder();
  nameForAssistiveTechnology();
  connectEvents();
  runtime::centreOnScreen(this);
}

void frmMain::createControls() {
  Label4 = new QLabel(tr("Try out the nickname tricks below and make your nickname stand out!"), this);

  Frame1 = new Frame(tr("Reversed Nicknames"), this);
  Label1 = wrappingLabel(tr("To be able to reverse your nickname like in the example below, you need "
                            "to put a special character in front of your nickname."),
                         Frame1);
  Image1 = examplePicture(QStringLiteral(":/gostrel/Image1.gif"), Frame1);
  Command2 = new QPushButton(tr("View Details"), Frame1);

  Frame3 = new Frame(tr("Big Font"), this);
  Label3 = wrappingLabel(
      tr("Show your nickname and status text in a huge font, like in the sample below!"), Frame3);
  Image3 = examplePicture(QStringLiteral(":/gostrel/Image3.gif"), Frame3);
  Command4 = new QPushButton(tr("View Details"), Frame3);

  Frame2 = new Frame(tr("Different Font"), this);
  Label2 = wrappingLabel(tr("You can change your nickname font to something other than the standard "
                            "font in which they are displayed!"),
                         Frame2);
  Image2 = examplePicture(QStringLiteral(":/gostrel/Image2.gif"), Frame2);
  Command3 = new QPushButton(tr("View Details"), Frame2);

  Label5 = new LinkLabel(site::host(), this);
  widgets::setColour(Label5, QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
}

void frmMain::nameControls() {
  // The controls carry their names as object names, so that they can be found by them.
  const std::initializer_list<std::pair<QWidget*, const char*>> controls = {
      {Label4, "Label4"}, {Frame1, "Frame1"}, {Label1, "Label1"},     {Image1, "Image1"},
      {Command2, "Command2"}, {Frame3, "Frame3"}, {Label3, "Label3"}, {Image3, "Image3"},
      {Command4, "Command4"}, {Frame2, "Frame2"}, {Label2, "Label2"}, {Image2, "Image2"},
      {Command3, "Command3"}, {Label5, "Label5"}};
  for (const auto& [control, name] : controls) control->setObjectName(QString::fromLatin1(name));
}

void frmMain::placeControls() {
  twips::placeSizedToText(Label4, 765, 225);

  twips::place(Frame1, 120, 675, 6900, 2145);
  twips::place(Label1, 240, 360, 6480, 510);
  placePicture(Image1, 240, 990);
  twips::place(Command2, 2205, 1530, 2220, 390);

  twips::place(Frame3, 120, 2970, 6900, 2370);
  twips::place(Label3, 240, 375, 6480, 405);
  placePicture(Image3, 225, 855);
  twips::place(Command4, 2100, 1785, 2220, 390);

  twips::place(Frame2, 120, 5490, 6900, 2145);
  twips::place(Label2, 240, 360, 6480, 510);
  placePicture(Image2, 240, 930);
  twips::place(Command3, 2205, 1560, 2220, 390);

  twips::placeSizedToText(Label5, 150, 7680);
}

// Each control gets its font before it is placed: the labels size themselves to their text.
void frmMain::setControlFonts() {
  for (QGroupBox* frame : {Frame1, Frame2, Frame3}) frame->setFont(fonts::tahoma(true));
  for (QPushButton* button : {Command2, Command3, Command4}) button->setFont(fonts::tahoma(true));
  for (QLabel* label : {Label1, Label2, Label3, Label4}) label->setFont(fonts::tahoma(false));
  Label5->setFont(fonts::tahoma(false, true));
}

void frmMain::setKeyboardOrder() {
  for (QPushButton* button : {Command2, Command3, Command4}) button->setFocusPolicy(Qt::StrongFocus);
  QWidget::setTabOrder(Command2, Command3);
  QWidget::setTabOrder(Command3, Command4);
  placeLinksInTabOrderAfter(Command4, {Label5});
  Command2->setFocus();
}

// The three buttons are read with the trick they belong to, the pictures by what they show.
void frmMain::nameForAssistiveTechnology() {
  const std::initializer_list<std::pair<QGroupBox*, QPushButton*>> detailButtons = {
      {Frame1, Command2}, {Frame2, Command3}, {Frame3, Command4}};
  for (const auto& [frame, button] : detailButtons) {
    button->setAccessibleName(tr("View details: ") + frame->title());
  }
  Image1->setAccessibleName(tr("Example: a nickname followed by its notice reversed, reading right to left"));
  Image2->setAccessibleName(tr("Example: a nickname in a monospaced font"));
  Image3->setAccessibleName(tr("Example: a nickname in a big font"));
}

void frmMain::connectEvents() {
  connect(Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &frmMain::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &frmMain::Command4_Click);
  connect(Label5, &LinkLabel::clicked, this, &frmMain::Label5_Click);
}

void frmMain::Command2_Click() { ShowDetailDocument(101); }

void frmMain::Command3_Click() { ShowDetailDocument(102); }

void frmMain::Command4_Click() { ShowDetailDocument(103); }

void frmMain::Label5_Click() {
  modFunctions::OpenLink(site::address(), winId());
}

void frmMain::ShowDetailDocument(int id) {
  QString path;
  try {
    path = ExtractDocument(id);
  } catch (const OlderCopyInTheWay& error) {
    runtime::messageBox(error.message(), runtime::vbExclamation);
    return;
  } catch (const runtime::PlatformError& error) {
    runtime::messageBox(tr("The details of this trick could not be written to the file "
                           "GSTMP_%1.txt in your temporary folder.\n\n%2")
                            .arg(id)
                            .arg(error.message()),
                        runtime::vbExclamation);
    return;
  }
  try {
    runtime::startCommandLine(QStringLiteral("notepad.exe ") + path);
  } catch (const runtime::PlatformError& error) {
    runtime::messageBox(tr("The text editor (notepad.exe) could not be started to show the "
                           "file %1.\n\n%2")
                            .arg(path, error.message()),
                        runtime::vbExclamation);
  }
}

// The editor is given the path only when the file there holds exactly the document. An older
// copy is replaced in one step, by a new file renamed over it, so that it never holds a mix
// of old and new text; when it cannot be replaced, it is opened only if it already holds the
// document.
QString frmMain::ExtractDocument(int id) {
  QString path = modFunctions::TempFolder() + QStringLiteral("GSTMP_") + QString::number(id) +
                 QStringLiteral(".txt");
  if (!runtime::fileExists(path)) {
    modFunctions::SaveResource(id, path);
    return path;
  }
  const QByteArray document = runtime::loadResourceBytes("CUSTOM", id);
  try {
    runtime::replaceFile(path, document);
  } catch (const runtime::PlatformError& error) {
    if (!holdsExactly(path, document)) throw OlderCopyInTheWay(id, error);
  }
  return path;
}
