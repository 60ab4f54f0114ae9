// Sarnique's one window: a nickname box, six style boxes that follow every change of it,
// a "Copy" button beside each style box, "Clear", "Exit" and the link to the web site.
#pragma once

#include <QWidget>

#include <array>
#include <utility>

class LinkLabel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmMain : public QWidget {
  Q_OBJECT

public:
  explicit FrmMain(QWidget* parent = nullptr);

private:
  void createControls();
  void createOutputFrame();
  void placeControls();
  void placeOutputFrame();
  void setControlFonts();
  void setColours();
  void setKeyboardOrder();
  void nameForAssistiveTechnology();
  // Each Copy button with the style box it copies.
  std::array<std::pair<QPushButton*, QLineEdit*>, 6> copyButtons() const;
  void connectEvents();

  // Event handlers.
  void TxtNickname_Change();
  void copyStyleBox(const QLineEdit* styleBox);
  void Command7_Click();
  void Command8_Click();
  void Label9_Click();

  QLabel* Label8 = nullptr;
  QLineEdit* TxtNickname = nullptr;
  QPushButton* Command8 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* txtAlternate = nullptr;
  QPushButton* Command1 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* txtElite = nullptr;
  QPushButton* Command2 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* txtSpaced = nullptr;
  QPushButton* Command3 = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* txtAlternateHacked = nullptr;
  QPushButton* Command6 = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* txtAlternateSpaced = nullptr;
  QPushButton* Command5 = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* txtSpacedHacked = nullptr;
  QPushButton* Command4 = nullptr;
  LinkLabel* Label9 = nullptr;
  QPushButton* Command7 = nullptr;
};
