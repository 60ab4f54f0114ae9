// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Velmora's one window: the category and tool buttons down the left, the browser pane
// showing the chosen page on the right, and the notice of rights along the bottom.
#pragma once

#include "ProgramStart.h"
#include "StartingTools.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class BrowserPane;
class HtmlDocument;
class LinkLabel;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class frmMain : public QWidget {
  Q_OBJECT

public:
  // The program this window is the window of: its command line, its application, its title.
  static const programstart::Identity kProgram;

  explicit frmMain(QWidget* parent = nullptr);

  // Writes page document `id` over Velmora's page file and shows it in WB.
  void ShowPage(int id);

  // Writes tool program `id` to "<id>.EXE" in the temporary folder and starts it there.
  void RunTool(int id);

  // The pane, for the start-up probe of main().
  BrowserPane* browserPane() const { return WB; }

public Q_SLOTS:
  void cmdMenu_Click(int index);
  void cmdTricks_Click();
  void cmdGenerator_Click();
  void cmdBuilder_Click();
  void cmdSubmit_Click();
  void cmdHelp_Click();
  void Label2_Click();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void createLeftColumn();
  void createCategoryButtons();
  void createToolButtons();
  void createMoreButtons();
  void createPagePane();
  void createPageBar();
  void createNotice();
  void placeLinkLastInTabOrder();
  void connectHandlers();
  void Form_Load();
  void Form_Unload();

  void bringToFrontOrRunTool(const char* caption, int id);
  void deletePageFile();

  void WB_BeforeNavigate2();
  void WB_DocumentComplete();
  bool hDoc_oncontextmenu();
  void setHDoc(HtmlDocument* document);

  QGroupBox* Frame1 = nullptr;
  QLabel* Label1 = nullptr;
  std::array<QPushButton*, 4> cmdMenu{};
  QLabel* Label4 = nullptr;
  QPushButton* cmdTricks = nullptr;
  QPushButton* cmdGenerator = nullptr;
  QPushButton* cmdBuilder = nullptr;
  QLabel* Label6 = nullptr;
  QPushButton* cmdSubmit = nullptr;
  QPushButton* cmdHelp = nullptr;
  LinkLabel* Label2 = nullptr;
  QFrame* Picture1 = nullptr;
  BrowserPane* WB = nullptr;
  QGroupBox* Frame2 = nullptr;
  QLabel* Label5 = nullptr;
  std::array<QPushButton*, 10> cmdPage{};
  QLabel* Label3 = nullptr;

  // The tools this window started that had no window yet.
  StartingTools startingTools;

  // The document shown in WB while the window receives its events; empty while a page loads.
  QPointer<HtmlDocument> hDoc;
};
