// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The one way the family's windows show a page document in their browser pane.
#pragma once

#include <QString>

class BrowserPane;
class QWidget;

namespace modFunctions {

// Writes page document `id` over the page file at `pagePath` by the replace rule, then has
// `pane` navigate to it while the repainting of `window` is held; the page loads after the
// call has returned. Throws runtime::PlatformError when the file cannot be written or read.
void ShowPage(int id, const QString& pagePath, QWidget& window, BrowserPane& pane);

}  // namespace modFunctions
