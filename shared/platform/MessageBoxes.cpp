// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Modal message boxes with the icons and buttons of the style numbers.
#include "RuntimeServices.h"

#include <QApplication>
#include <QMessageBox>

namespace runtime {

namespace {

constexpr int kButtonsMask = 0x0F;
constexpr int kIconMask = 0xF0;

QMessageBox::Icon iconOf(int style) {
  switch (style & kIconMask) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButtons buttonsOf(int style) {
  return (style & kButtonsMask) == vbYesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
}

int resultOf(int button) {
  switch (button) {
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbOK;
  }
}

}  // namespace

int messageBox(const QString& prompt, int style, const QString& title) {
  const QString caption = title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
  QMessageBox box(iconOf(style), caption, prompt, buttonsOf(style), QApplication::activeWindow());
  box.setObjectName(QStringLiteral("velmoraMessageBox"));
  box.setWindowModality(Qt::ApplicationModal);
  return resultOf(box.exec());
}

}  // namespace runtime
