// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Sarnique's one window: a nickname box, six style boxes that follow every change of it,
// a "Copy" button beside each style box, "Clear", "Exit" and the link to the web site.
#pragma once

#include "ProgramStart.h"

#include <QWidget>

class LinkLabel;
class NicknameBox;
class StyleBox;
class QGroupBox;
class QLabel;
class QPushButton;

class FrmMain : public QWidget {
  Q_OBJECT

public:
  // The program this window is the window of: its command line, its application, its title.
  static const programstart::Identity kProgram;

  explicit FrmMain(QWidget* parent = nullptr);

private:
  void createControls();
  void createOutputFrame();
  void placeControls();
  void placeOutputFrame();
  QFont controlFont(const QWidget* control) const;
  void setControlFonts();
  void setColours();
  void setKeyboardOrder();
  void nameForAssistiveTechnology();
  bool isStyleLabel(const QWidget* control) const;
  void connectEvents();

  // Event handlers.
  void TxtNickname_Change();
  void copyStyleBox(const StyleBox* styleBox);
  void TxtNickname_PasteCut(qsizetype held, qsizetype offered, qsizetype taken);
  void TxtNickname_DropUnreadable();
  void Command7_Click();
  void Command8_Click();
  void Label9_Click();

  // One row of the " Output " frame: a style's label, its style box and its Copy button.
  struct StyleRow;
  static const StyleRow kStyleRows[6];

  QLabel* Label8 = nullptr;
  NicknameBox* TxtNickname = nullptr;
  QPushButton* Command8 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QLabel* Label2 = nullptr;
  StyleBox* txtAlternate = nullptr;
  QPushButton* Command1 = nullptr;
  QLabel* Label3 = nullptr;
  StyleBox* txtElite = nullptr;
  QPushButton* Command2 = nullptr;
  QLabel* Label4 = nullptr;
  StyleBox* txtSpaced = nullptr;
  QPushButton* Command3 = nullptr;
  QLabel* Label5 = nullptr;
  StyleBox* txtAlternateHacked = nullptr;
  QPushButton* Command6 = nullptr;
  QLabel* Label6 = nullptr;
  StyleBox* txtAlternateSpaced = nullptr;
  QPushButton* Command5 = nullptr;
  QLabel* Label7 = nullptr;
  StyleBox* txtSpacedHacked = nullptr;
  QPushButton* Command4 = nullptr;
  LinkLabel* Label9 = nullptr;
  QPushButton* Command7 = nullptr;
};
