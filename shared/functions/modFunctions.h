// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The procedures the family's windows share, each used by those that need it: putting one
// of the program's own resources into a file of the user's temporary folder, opening a web
// address (every window does), holding a window's repainting and reading a Windows colour
// value.
#pragma once

#include "modAPI.h"

#include <QColor>
#include <QString>

namespace modFunctions {

// Cuts `text` before its first NUL character, if it has one, and returns it.
QString& TrimAtNull(QString& text);

// The user's temporary folder, ending in "/". Throws runtime::PlatformError when there is
// no private temporary folder or its path is too long.
QString TempFolder();

// Writes every byte of resource "CUSTOM" `id` over the start of the file at `path`,
// creating it when missing and never shortening it.
void SaveResource(int id, const QString& path);

// The replace rule of every writer: delete an existing file at `path`, then SaveResource.
// The file then always holds exactly the resource.
void ReplaceFileWithResource(int id, const QString& path);

// Opens `address` in the default browser (ShellExecuteA), the one way the family hands an
// address on. `owner` is the window it was asked from, told to the browser; 0 for none.
void OpenLink(const QString& address, modAPI::HWND owner = 0);

// Holds the repainting of `window` (LockWindowUpdate) for as long as the hold lives. Only
// one window is held at a time: a hold that could not be had (another window is held)
// holds nothing and releases nothing.
class RepaintHold {
public:
  explicit RepaintHold(modAPI::HWND window) : held_(modAPI::LockWindowUpdate(window)) {}
  ~RepaintHold() {
    if (held_) modAPI::LockWindowUpdate(0);
  }
  RepaintHold(const RepaintHold&) = delete;
  RepaintHold& operator=(const RepaintHold&) = delete;

  bool isHeld() const { return held_; }

private:
  bool held_;
};

// The colour of a Windows colour value, 0x00BBGGRR.
QColor fromWindowsColour(unsigned value);

}  // namespace modFunctions
