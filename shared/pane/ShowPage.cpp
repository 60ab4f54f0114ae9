// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "ShowPage.h"

#include "BrowserPane.h"
#include "modFunctions.h"

#include <QWidget>

namespace modFunctions {

void ShowPage(int id, const QString& pagePath, QWidget& window, BrowserPane& pane) {
  ReplaceFileWithResource(id, pagePath);
  const RepaintHold hold(window.winId());
  pane.Navigate(pagePath);
}

}  // namespace modFunctions
