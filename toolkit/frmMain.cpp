// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "frmMain.h"

#include "AccessibleNames.h"
#include "BrowserPane.h"
#include "Colours.h"
#include "CommandButton.h"
#include "Fonts.h"
#include "Frame.h"
#include "LinkLabel.h"
#include "RuntimeServices.h"
#include "ShowPage.h"
#include "Site.h"
#include "Twips.h"
#include "modAPI.h"
#include "modFunctions.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Builds the window in twips, shows numbered page documents in the browser pane and launches the
// tool programs. The constructor creates the controls, connects their signals and then lets
// Form_Load show the welcome page. Category clicks go through ShowPage, which rewrites one
// temporary page file, while tool clicks go through bringToFrontOrRunTool, which consults
// startingTools before RunTool writes and launches a program. Closing deletes the page file and
// opens the home page. Platform errors in these file, cursor and launch steps are caught where
// they occur and shown in a message box, so the window carries on.
const QString kTitle = QString::fromLatin1(frmMain::kProgram.title);
// ShowPage writes this name and deletePageFile removes it, both under TempFolder(), so the two
// must keep building the same path.
const QString kPageFileName = QStringLiteral("tmp5625.htm");
constexpr int kWelcomePage = 100;
// Category button 0 shows this page and the others follow in order, so the four buttons cover 101
// to 104.
constexpr int kFirstCategoryPage = 101;
constexpr int kHandCursor = 101;
constexpr unsigned kLinkColour = 0x00FF0000;  // a Windows colour value, 0x00BBGGRR
constexpr int kNoticeYear = 2026;

// Each number is both the resource to extract and the base of the file name, so 203 is written out
// as "203.EXE". It is also the key under which startingTools remembers the launch.
constexpr int kGostrel = 201;
constexpr int kBrimsey = 202;
constexpr int kSarnique = 203;
// How long a started tool may take to show its window before a click starts it again.
constexpr std::chrono::seconds kToolStartAllowance{5};

// The macro only marks these texts for translation. The lookup happens in helpLine at each call,
// because this array is set up before any translator can be installed.
constexpr const char* kHelpLines[] = {
    QT_TRANSLATE_NOOP("frmMain", "1. Click on a category name to the left to view the nicknames in that category."),
    QT_TRANSLATE_NOOP("frmMain", "2. When you find a nickname that you want to use in MSN Messenger, highlight the "
                                 "text using your mouse and copy it by pressing CTRL+C on your keyboard."),
    QT_TRANSLATE_NOOP("frmMain", "3. Set it as your MSN Messenger display name by pasting the text into the name "
                                 "textbox in the MSN Messenger Options dialog."),
};

// The index is not checked and must be 0 to 2. The context "frmMain" has to match the one in the
// array's macros, or the translation is not found.
QString helpLine(int index) { return QCoreApplication::translate("frmMain", kHelpLines[index]); }

// The three help lines with an empty line between each pair.
QString helpText() {
  const QString paragraphBreak = QStringLiteral("\r\n\r\n");
  return helpLine(0) + paragraphBreak + helpLine(1) + paragraphBreak + helpLine(2);
}

// A command button in the window's font.
QPushButton* newCommandButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* created = new CommandButton(caption, parent);
  created->setObjectName(name);
  created->setFont(fonts::tahoma());
  return created;
}

// A label in `font`, like the bold captions of the left column.
QLabel* newLabel(QWidget* parent, const QString& name, const QString& caption, const QFont& font) {
  auto* created = new QLabel(caption, parent);
  created->setObjectName(name);
  created->setFont(font);
  return created;
}

QGroupBox* frameWithoutCaption(QWidget* parent, const QString& name) {
  auto* frame = new Frame(parent);
  frame->setObjectName(name);
  return frame;
}

QString noticeOfRights() {
  return QCoreApplication::translate("frmMain", "Copyright (C) %1 %2. The nicknames are offered for your personal use.")
      .arg(kNoticeYear)
      .arg(site::host());
}

void reportFailure(const runtime::PlatformError& error) {
  runtime::messageBox(error.message(), runtime::vbExclamation, kTitle);
}

}  // namespace

// kTitle stands earlier in this file yet reads its text from here, so this object relies on
// constant initialisation. A member that needed a run-time constructor would be read before it was
// built.
const programstart::Identity frmMain::kProgram{
    "velmora", "Velmora",
    "Velmora, the nickname toolkit, shows pages of nicknames and starts the nickname tools.",
    programstart::Pane::Browser};

// The order matters: the create functions fill the pointers that the later steps use, and the
// handlers must be connected before Form_Load shows the first page, so that its navigation signals
// are received.
frmMain::frmMain(QWidget* parent) : QWidget(parent), startingTools(kToolStartAllowance) {
  setWindowTitle(kTitle);
  runtime::makeFixedMainWindow(this, twips::size(10590, 8310));
  Frame1 = frameWithoutCaption(this, QStringLiteral("Frame1"));
  // The top lies at -30, above the window's own edge, so the frame's top line is cut off and only
  // the other three sides show.
  twips::place(Frame1, 45, -30, 10500, 8310);
  createLeftColumn();
  createPagePane();
  createPageBar();
  createNotice();
  // Qt's default Tab order follows creation, and Label2 was created before WB. This call therefore
  // has to wait until both exist.
  placeLinkLastInTabOrder();
  connectHandlers();
  runtime::centreOnScreen(this);
  Form_Load();
}

void frmMain::createLeftColumn() {
  Label1 = newLabel(Frame1, QStringLiteral("Label1"), tr("Names Database:"), fonts::tahoma(true));
  twips::placeSizedToText(Label1, 135, 405);
  createCategoryButtons();
  Label4 = newLabel(Frame1, QStringLiteral("Label4"), tr("Nickname Tools :"), fonts::tahoma(true));
  twips::placeSizedToText(Label4, 135, 3225);
  createToolButtons();
  Label6 = newLabel(Frame1, QStringLiteral("Label6"), tr("More :"), fonts::tahoma(true));
  twips::placeSizedToText(Label6, 135, 5535);
  createMoreButtons();
}

void frmMain::createCategoryButtons() {
  const std::array<QString, 4> captions = {tr("&Funny Names"), tr("&Cool Names"),
                                           tr("&Love Names"), tr("C&ute Names")};
  const std::array<int, 4> tops = {750, 1260, 1770, 2295};
  // The captions and tops are parallel to cmdMenu, and the index is also what cmdMenu_Click
  // receives, so reordering one array alone would label a button with another category's name.
  for (std::size_t index = 0; index < cmdMenu.size(); ++index) {
    cmdMenu[index] = newCommandButton(Frame1, QStringLiteral("cmdMenu(%1)").arg(index), captions[index]);
    twips::place(cmdMenu[index], 180, tops[index], 1410, 405);
  }
}

void frmMain::createToolButtons() {
  cmdTricks = newCommandButton(Frame1, QStringLiteral("cmdTricks"), tr("Nickname &Tricks"));
  twips::place(cmdTricks, 180, 3570, 1410, 405);
  cmdGenerator = newCommandButton(Frame1, QStringLiteral("cmdGenerator"), tr("Name &Generator"));
  twips::place(cmdGenerator, 180, 4080, 1410, 405);
  cmdBuilder = newCommandButton(Frame1, QStringLiteral("cmdBuilder"), tr("Nickname &Builder"));
  twips::place(cmdBuilder, 180, 4590, 1410, 405);
}

void frmMain::createMoreButtons() {
  cmdSubmit = newCommandButton(Frame1, QStringLiteral("cmdSubmit"), tr("&Submit Names"));
  twips::place(cmdSubmit, 180, 5835, 1410, 405);
  cmdHelp = newCommandButton(Frame1, QStringLiteral("cmdHelp"), tr("&Help"));
  twips::place(cmdHelp, 180, 6330, 1410, 405);
  Label2 = new LinkLabel(tr("Tell a Friend!"), Frame1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(fonts::tahoma(true, true));
  widgets::setColour(Label2, QPalette::WindowText, modFunctions::fromWindowsColour(kLinkColour));
  twips::placeSizedToText(Label2, 315, 7470);
}

void frmMain::createPagePane() {
  Picture1 = new QFrame(Frame1);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // This size and WB's below hold only during construction, since Form_Load enlarges both once the
  // page bar is hidden.
  twips::place(Picture1, 1755, 180, 8640, 7050);
  WB = new BrowserPane(Picture1);
  WB->setObjectName(QStringLiteral("WB"));
  WB->setToolTip(tr("Highlight nicknames and press CTRL+C to copy!"));
  twips::place(WB, 0, -15, 6060, 5475);
  // Keyboard focus may land on an inner widget of the pane, so the accessible name is given to
  // that widget as well.
  widgets::nameWithFocusProxy(WB, tr("Nickname list"));
}

void frmMain::createPageBar() {
  Frame2 = frameWithoutCaption(Frame1, QStringLiteral("Frame2"));
  twips::place(Frame2, 1740, 7185, 8685, 600);
  Label5 = newLabel(Frame2, QStringLiteral("Label5"), tr("Pages:"), fonts::tahoma(true));
  twips::placeSizedToText(Label5, 120, 240);
  const std::array<int, 10> lefts = {840, 1215, 1590, 1965, 2340, 2715, 3090, 3465, 3840, 4230};
  for (std::size_t index = 0; index < cmdPage.size(); ++index) {
    cmdPage[index] = newCommandButton(Frame2, QStringLiteral("cmdPage(%1)").arg(index), QString::number(index + 1));
    twips::place(cmdPage[index], lefts[index], 180, 330, 330);
  }
}

void frmMain::createNotice() {
  Label3 = newLabel(Frame1, QStringLiteral("Label3"), noticeOfRights(), fonts::tahoma());
  twips::place(Label3, 150, 8025, 10290, 210);
}

// The link comes after every other control that the Tab key reaches, the page included.
void frmMain::placeLinkLastInTabOrder() { placeLinksInTabOrderAfter(WB, {Label2}); }

void frmMain::connectHandlers() {
  // The index is captured by value because the loop variable is gone by the time a button is
  // clicked.
  for (std::size_t index = 0; index < cmdMenu.size(); ++index)
    connect(cmdMenu[index], &QPushButton::clicked, this, [this, index] { cmdMenu_Click(int(index)); });
  connect(cmdTricks, &QPushButton::clicked, this, &frmMain::cmdTricks_Click);
  connect(cmdGenerator, &QPushButton::clicked, this, &frmMain::cmdGenerator_Click);
  connect(cmdBuilder, &QPushButton::clicked, this, &frmMain::cmdBuilder_Click);
  connect(cmdSubmit, &QPushButton::clicked, this, &frmMain::cmdSubmit_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &frmMain::cmdHelp_Click);
  connect(Label2, &LinkLabel::clicked, this, &frmMain::Label2_Click);
  connect(WB, &BrowserPane::BeforeNavigate2, this, &frmMain::WB_BeforeNavigate2);
  connect(WB, &BrowserPane::DocumentComplete, this, &frmMain::WB_DocumentComplete);
}

void frmMain::Form_Load() {
  Picture1->setFrameStyle(QFrame::NoFrame);
  Frame2->hide();
  // The picture box reaches down over the place of the hidden page bar: 7050 + 600 twips.
  const int picture1Height = 7050 + 600;
  // The box now ends at 180 + 7650 = 7830 twips, just past the page bar's bottom at 7185 + 600 =
  // 7785 and still above the notice at 8025.
  twips::place(Picture1, 1755, 180, 8640, picture1Height);
  twips::place(WB, 0, -15, 8640, picture1Height);
  ShowPage(kWelcomePage);
  // The cursor is loaded after the page and in its own try block, so a failure costs the link its
  // hand cursor but neither the page nor the window.
  try {
    Label2->setCursor(runtime::loadResourceCursor(kHandCursor));
  } catch (const runtime::PlatformError& error) {
    reportFailure(error);
  }
}

void frmMain::ShowPage(int id) {
  try {
    modFunctions::ShowPage(id, modFunctions::TempFolder() + kPageFileName, *this, *WB);
  } catch (const runtime::PlatformError& error) {
    reportFailure(error);
  }
}

// Index 2, for example, gives 103, the page of the third button.
void frmMain::cmdMenu_Click(int index) { ShowPage(index + kFirstCategoryPage); }

// The old document is let go before the new page loads, so no menu event is handled for a page on
// its way out.
void frmMain::WB_BeforeNavigate2() { setHDoc(nullptr); }

void frmMain::WB_DocumentComplete() { setHDoc(WB->Document()); }

// Receives the events of `document` instead of those of the document held so far.
void frmMain::setHDoc(HtmlDocument* document) {
  // The handler must be removed before hDoc is overwritten, or the former document would keep
  // calling this window. hDoc is a QPointer and turns null when its document is destroyed, so a
  // vanished document is skipped.
  if (hDoc) hDoc->setOncontextmenu({});
  hDoc = document;
  if (hDoc) hDoc->setOncontextmenu([this] { return hDoc_oncontextmenu(); });
}

bool frmMain::hDoc_oncontextmenu() {
  runtime::messageBox(
      tr("To copy a nickname, highlight it and press CTRL+C on your keyboard."),
      runtime::vbInformation, kTitle);
  // By the DOM's convention for oncontextmenu, false cancels the default menu, so the hint appears
  // in its place.
  return false;
}

// The tool buttons: the tool's open window comes to the front; without one, the tool starts.
void frmMain::cmdTricks_Click() { bringToFrontOrRunTool("Gostrel", kGostrel); }
void frmMain::cmdGenerator_Click() { bringToFrontOrRunTool("Brimsey", kBrimsey); }
void frmMain::cmdBuilder_Click() { bringToFrontOrRunTool("Sarnique", kSarnique); }

// A click while the copy started last still opens its window starts nothing (StartingTools).
void frmMain::bringToFrontOrRunTool(const char* caption, int id) {
  // The null class name leaves the caption as the sole criterion, so it must equal the tool's
  // window title exactly.
  const modAPI::HWND window = modAPI::FindWindowA(nullptr, caption);
  if (window != 0) {
    // With the record dropped, a user who closes the tool again within the five seconds can
    // restart it at once instead of having the click ignored.
    startingTools.forget(id);
    modAPI::SetForegroundWindow(window);
    return;
  }
  // This comes after the window search, so a tool that is already open is brought forward even
  // while its allowance runs.
  if (startingTools.mayStillBeStarting(id)) return;
  RunTool(id);
}

// The file is replaced, never written into: a copy of the tool that is still starting keeps
// running from the old file, and nothing is started when the new one cannot be written.
void frmMain::RunTool(int id) {
  // Clearing first means that a failed write or launch leaves no record behind, and the next click
  // can try again immediately.
  startingTools.forget(id);
  try {
    const QString path = modFunctions::TempFolder() + QString::number(id) + QStringLiteral(".EXE");
    modFunctions::ReplaceFileWithResource(id, path);
    const qint64 processId = runtime::startProgramFile(path);
    // Recorded only once the launch has returned a process id, so the allowance counts from the
    // launch and not from the writing of the file.
    startingTools.started(id, processId);
  } catch (const runtime::PlatformError& error) {
    reportFailure(error);
  }
}

// Help, the submit page and the tell-a-friend page.
void frmMain::cmdHelp_Click() {
  runtime::messageBox(helpText(), runtime::vbInformation, tr("Help"));
  // The question is asked after the help box has been answered, and any reply other than Yes opens
  // nothing.
  const int answer = runtime::messageBox(tr("More help is available online. View online help?"),
                                         runtime::vbQuestion | runtime::vbYesNo, tr("More Help"));
  if (answer == runtime::vbYes) modFunctions::OpenLink(site::address("/velmora-guide.html"), winId());
}

void frmMain::cmdSubmit_Click() { modFunctions::OpenLink(site::address("/submit-velmora.html"), winId()); }

void frmMain::Label2_Click() { modFunctions::OpenLink(site::address("/refer/"), winId()); }

void frmMain::closeEvent(QCloseEvent* event) {
  // This runs while the window still exists, because Form_Unload passes winId() on as the owner of
  // the opened link.
  Form_Unload();
  event->accept();
}

// The closing is never cancelled: the page file goes, then the home page opens.
void frmMain::Form_Unload() {
  // Errors are handled inside deletePageFile, so a file that cannot be removed is reported and the
  // home page still opens.
  deletePageFile();
  modFunctions::OpenLink(site::address("/"), winId());
}

void frmMain::deletePageFile() {
  try {
    const QString pagePath = modFunctions::TempFolder() + kPageFileName;
    // A page file that is already gone counts as done, so closing then shows no message.
    if (runtime::fileExists(pagePath)) runtime::deleteFile(pagePath);
  } catch (const runtime::PlatformError& error) {
    reportFailure(error);
  }
}
