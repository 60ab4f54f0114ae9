// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The one window of Dovrane and Pellisk: a heading, the browser pane WB showing the
// program's page of nicknames, and three link labels along the bottom edge. Which of the
// two programs it is comes from its viewers::Viewer.
#pragma once

#include "Viewer.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class BrowserPane;
class LinkLabel;
class QFrame;
class QLabel;

class frmMain : public QWidget {
  Q_OBJECT

public:
  explicit frmMain(const viewers::Viewer& viewer, QWidget* parent = nullptr);

  // Writes page document `id` over the program's page file and shows it in WB.
  void ShowPage(int id);

  // The pane, for the start-up probe of main().
  BrowserPane* browserPane() const { return WB; }

public Q_SLOTS:
  void Label1_Click();
  void Label6_Click();
  void Label7_Click();

protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void setUpWindow();
  void createHeading();
  void createWhiteBand(const viewers::WhiteBand& band);
  QLabel* createHeadingLabel(const viewers::HeadingLabel& label);
  void createPagePane();
  void createLinkRow();
  LinkLabel* createLinkLabel(const QString& name, const viewers::TwipsRect& at, const QString& text);
  void nameForAssistiveTechnology();
  void setHandCursorOnLinks();
  QString formPagePath() const;
  void openSiteAddress();
  void deletePageFileIgnoringFailure();
  void runTellingFailure(const std::function<void()>& step);
  void Form_Load();
  void Form_Unload();

  const viewers::Viewer& viewer_;
  QPixmap background_;
  QFrame* Frame1 = nullptr;
  QLabel* Image1 = nullptr;
  BrowserPane* WB = nullptr;
  LinkLabel* Label1 = nullptr;
  LinkLabel* Label6 = nullptr;
  LinkLabel* Label7 = nullptr;

  // Pellisk's page file, set by ShowPage and deleted when the window closes.
  QString PagePath;
};
