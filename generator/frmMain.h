// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Brimsey's one window: "Generate" makes a random pronounceable name in the text box,
// "Copy to Clipboard" copies the box as it stands, and the link label opens the web site.
#pragma once

#include "ProgramStart.h"

#include <QWidget>

class LinkLabel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmMain : public QWidget {
  Q_OBJECT

public:
  // The program this window is the window of: its command line, its application, its title.
  static const programstart::Identity kProgram;

  explicit frmMain(QWidget* parent = nullptr);

private:
  void createControls();
  void placeControls();
  void setControlFonts();
  void setColoursAndPointers();
  void setKeyboardOrder();
  void nameForAssistiveTechnology();
  void connectEvents();

  // Event handlers.
  void cmdGener_Click();
  void Command1_Click();
  void Label2_Click();

  QGroupBox* Frame1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txtName = nullptr;
  QPushButton* cmdGener = nullptr;
  QPushButton* Command1 = nullptr;
  LinkLabel* Label2 = nullptr;
};
