// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "frmMain.h"

#include "AccessibleNames.h"
#include "BrowserPane.h"
#include "Colours.h"
#include "Fonts.h"
#include "Icons.h"
#include "LinkLabel.h"
#include "Pictures.h"
#include "RuntimeServices.h"
#include "ShowPage.h"
#include "Site.h"
#include "Twips.h"
#include "modFunctions.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>

namespace {

// The page and the cursor share the number 101 without clashing, since each goes to a different
// loader.
constexpr int kPage = 101;
constexpr int kHandCursor = 101;
constexpr unsigned kLinkColour = 0x000601DC;  // a Windows colour value, 0x00BBGGRR
constexpr unsigned kWhite = 0x00FFFFFF;
// Sizes are in twips, 15 to a pixel at ratio 1: 6000 by 7500 gives a window of 400 by 500 pixels.
constexpr int kClientWidth = 6000;
constexpr int kClientHeight = 7500;

QString tellAFriendAddress() { return site::address("/refer/"); }
// Scheme-less on purpose: the shell opens a bare host address as a web address.
QString submitAddress() { return site::host() + QStringLiteral("/submit-velmora.html"); }

void setTextColour(QLabel* label, const QColor& colour) { widgets::setColour(label, QPalette::WindowText, colour); }

void setBackgroundColour(QWidget* widget, const QColor& colour) {
  widgets::setColour(widget, QPalette::Window, colour);
  widget->setAutoFillBackground(true);
}

void place(QWidget* widget, const viewers::TwipsRect& at) {
  twips::place(widget, at.left, at.top, at.width, at.height);
}

// A label sizes itself to its text, from the top-left corner of its place.
void placeAutoSized(QLabel* label, const viewers::TwipsRect& at) { twips::placeSizedToText(label, at.left, at.top); }

// The JPEG picture at `resourcePath`, drawn at twice the size for a high-DPI screen.
QPixmap picture(const char* resourcePath, qreal ratio) {
  const QString path = QString::fromLatin1(resourcePath);
  const QPixmap loaded = widgets::pictureForRatio(path, "jpeg", ratio);
  if (loaded.isNull())
    throw runtime::PlatformError(QCoreApplication::translate("frmMain", "The program has no picture %1.").arg(path));
  return loaded;
}

QIcon iconFromFolder(const char* folder) {
  QIcon icon = widgets::iconFromFolder(QString::fromLatin1(folder));
  if (icon.isNull())
    throw runtime::PlatformError(QCoreApplication::translate("frmMain", "The program has no window icon in %1.")
                                     .arg(QString::fromLatin1(folder)));
  return icon;
}

}  // namespace

// Only a reference to the viewer is kept, so the description must outlive the window. The order
// matters: naming needs the pane and Image1 already made, and Form_Load() navigates WB.
frmMain::frmMain(const viewers::Viewer& viewer, QWidget* parent) : QWidget(parent), viewer_(viewer) {
  setUpWindow();
  createHeading();
  createPagePane();
  createLinkRow();
  nameForAssistiveTechnology();
  runtime::centreOnScreen(this);
  Form_Load();
}

void frmMain::setUpWindow() {
  setWindowTitle(QString::fromLatin1(viewer_.identity.title));
  runtime::makeFixedMainWindow(this, twips::size(kClientWidth, kClientHeight));
  runTellingFailure([this] { setWindowIcon(iconFromFolder(viewer_.iconFolder)); });
  if (viewer_.backgroundPicture)
    runTellingFailure([this] { background_ = picture(viewer_.backgroundPicture, devicePixelRatioF()); });
  else
    setBackgroundColour(this, palette().color(QPalette::Button));
}

void frmMain::createHeading() {
  // The band comes first because createHeadingLabel() looks at Frame1 to choose a label's parent.
  if (viewer_.band) createWhiteBand(*viewer_.band);
  for (const viewers::HeadingLabel& label : viewer_.headingLabels) createHeadingLabel(label);
}

void frmMain::createWhiteBand(const viewers::WhiteBand& band) {
  Frame1 = new QFrame(this);
  Frame1->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  setBackgroundColour(Frame1, modFunctions::fromWindowsColour(kWhite));
  place(Frame1, band.frame);
  Image1 = new QLabel(Frame1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setToolTip(tr(band.imageToolTip));
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  place(Image1, band.image);
  runTellingFailure([this, &band] { Image1->setPixmap(picture(band.picture, devicePixelRatioF())); });
}

QLabel* frmMain::createHeadingLabel(const viewers::HeadingLabel& label) {
  QWidget* parent = label.inBand && Frame1 ? static_cast<QWidget*>(Frame1) : this;
  auto* created = new QLabel(tr(label.text), parent);
  created->setObjectName(QString::fromLatin1(label.name));
  if (label.fontFamily) created->setFont(fonts::named(label.fontFamily, label.pointSize, label.bold));
  setTextColour(created, label.colour ? modFunctions::fromWindowsColour(*label.colour) : palette().color(QPalette::ButtonText));
  placeAutoSized(created, label.place);
  return created;
}

void frmMain::createPagePane() {
  WB = new BrowserPane(this);
  WB->setObjectName(QStringLiteral("WB"));
  place(WB, viewer_.browserPane);
}

void frmMain::createLinkRow() {
  Label1 = createLinkLabel(QStringLiteral("Label1"), {135, 7245, 1260, 195}, site::host());
  Label7 = createLinkLabel(QStringLiteral("Label7"), {2250, 7245, 1560, 195}, tr("Submit Nicknames"));
  Label6 = createLinkLabel(QStringLiteral("Label6"), {4860, 7245, 1035, 195}, tr("Tell a friend!"));
  setHandCursorOnLinks();
  // After the page, which keeps the focus the window gives when it opens.
  placeLinksInTabOrderAfter(WB, {Label1, Label7, Label6});
  connect(Label1, &LinkLabel::clicked, this, &frmMain::Label1_Click);
  connect(Label7, &LinkLabel::clicked, this, &frmMain::Label7_Click);
  connect(Label6, &LinkLabel::clicked, this, &frmMain::Label6_Click);
}

// The pane, and the inner widget that takes the focus for it, are read as the list they
// show; Pellisk's picture by what it shows (its tooltip stays its description).
void frmMain::nameForAssistiveTechnology() {
  widgets::nameWithFocusProxy(WB, tr("Nickname list"));
  if (Image1) Image1->setAccessibleName(tr("A broadly grinning yellow smiley face"));
}

LinkLabel* frmMain::createLinkLabel(const QString& name, const viewers::TwipsRect& at, const QString& text) {
  auto* created = new LinkLabel(text, this);
  created->setObjectName(name);
  created->setFont(fonts::named("Tahoma", 8.25, true, true));
  setTextColour(created, modFunctions::fromWindowsColour(kLinkColour));
  placeAutoSized(created, at);
  return created;
}

void frmMain::setHandCursorOnLinks() {
  runTellingFailure([this] {
    const QCursor hand = runtime::loadResourceCursor(kHandCursor);
    for (QLabel* link : {Label1, Label7, Label6}) link->setCursor(hand);
  });
}

void frmMain::paintEvent(QPaintEvent* event) {
  if (background_.isNull()) return QWidget::paintEvent(event);
  QPainter painter(this);
  // Drawn unscaled from the top-left corner, so the picture has to match the client area to fill
  // it.
  painter.drawPixmap(0, 0, background_);
}

void frmMain::closeEvent(QCloseEvent* event) {
  // Runs on each close event, before the window goes, so winId() still names a live window for the
  // shell call.
  Form_Unload();
  event->accept();
}

void frmMain::Form_Load() { ShowPage(kPage); }

// Pellisk keeps the page file's path in PagePath for its closing; Dovrane needs it only here.
void frmMain::ShowPage(int id) {
  runTellingFailure([this, id] {
    const QString path = formPagePath();
    if (viewer_.deletesPageFileOnClose) PagePath = path;
    modFunctions::ShowPage(id, path, *this, *WB);
  });
}

// The temporary folder followed by the page file name.
QString frmMain::formPagePath() const {
  return modFunctions::TempFolder() + QString::fromLatin1(viewer_.pageFileName);
}

void frmMain::Form_Unload() {
  openSiteAddress();
  if (viewer_.deletesPageFileOnClose) deletePageFileIgnoringFailure();
}

void frmMain::deletePageFileIgnoringFailure() {
  try {
    runtime::deleteFile(PagePath);
  } catch (const runtime::PlatformError&) {
    // Already gone or not ours to delete: the closing goes on quietly.
  }
}

void frmMain::openSiteAddress() { modFunctions::OpenLink(site::address(), winId()); }

// Closing makes the same call, so clicking this link and then closing opens the site twice.
void frmMain::Label1_Click() { openSiteAddress(); }

void frmMain::Label6_Click() { modFunctions::OpenLink(tellAFriendAddress()); }

void frmMain::Label7_Click() { modFunctions::OpenLink(submitAddress()); }

// Runs one step of the window; a failure of the platform is told in a message box and the
// window goes on without that step.
void frmMain::runTellingFailure(const std::function<void()>& step) {
  try {
    step();
  } catch (const runtime::PlatformError& error) {
    runtime::messageBox(error.message(), runtime::vbExclamation, QString::fromLatin1(viewer_.identity.title));
  }
}
