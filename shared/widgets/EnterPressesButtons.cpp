// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "EnterPressesButtons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

bool isEnter(const QKeyEvent& key) {
  const bool enterKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  // Enter on the keypad carries KeypadModifier, so that bit is masked out; Ctrl+Enter keeps its
  // modifier and is refused.
  return enterKey && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A push button answers Enter by itself when it is (or may become) the default button.
bool answersEnterItself(const QPushButton& button) { return button.autoDefault() || button.isDefault(); }

class EnterPressesButtons : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !isEnter(*static_cast<QKeyEvent*>(event))) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || !button->hasFocus() || !button->isEnabled() || answersEnterItself(*button)) return false;
    button->click();
    return true;
  }
};

}  // namespace

void letEnterPressTheFocusedButton(QApplication& application) {
  application.installEventFilter(new EnterPressesButtons(&application));
}
