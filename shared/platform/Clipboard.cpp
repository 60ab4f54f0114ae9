// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The clipboard. On X11 Qt's clipboard only takes ownership of the selection, which
// never waits for another program.
#include "RuntimeServices.h"

#include <QClipboard>
#include <QGuiApplication>

namespace runtime {

void clearClipboard() { QGuiApplication::clipboard()->clear(QClipboard::Clipboard); }

void setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard); }

}  // namespace runtime
