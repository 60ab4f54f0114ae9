// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Gostrel's one window: three tricks, each in a frame with a description, an example
// picture and a "View Details" button that opens the trick's detail document in the text
// editor, and a link to the publisher's web site at the foot.
#pragma once

#include "ProgramStart.h"

#include <QString>
#include <QWidget>

class LinkLabel;
class QGroupBox;
class QLabel;
class QPushButton;

class frmMain : public QWidget {
  Q_OBJECT

public:
  // The program this window is the window of: its command line, its application, its title.
  static const programstart::Identity kProgram;

  explicit frmMain(QWidget* parent = nullptr);

private:
  void createControls();
  void nameControls();
  void placeControls();
  void setControlFonts();
  void setKeyboardOrder();
  void nameForAssistiveTechnology();
  void connectEvents();

  // Event handlers.
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Label5_Click();

  // Writes detail document `id` to the temporary folder and opens it in the text editor.
  void ShowDetailDocument(int id);
  // Writes detail document `id` to its file in the temporary folder; returns the file's path.
  QString ExtractDocument(int id);

  QLabel* Label4 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Image1 = nullptr;
  QPushButton* Command2 = nullptr;
  QGroupBox* Frame3 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Image3 = nullptr;
  QPushButton* Command4 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Image2 = nullptr;
  QPushButton* Command3 = nullptr;
  LinkLabel* Label5 = nullptr;
};
