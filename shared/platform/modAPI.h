// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The operating-system functions the programs call, under the names and with the
// arguments the windows' code uses, implemented over POSIX, Xlib and Qt.
//
// Texts cross this interface as NUL-terminated byte strings in the system's local
// encoding (UTF-8 on the machines we support); the callers convert QString to and from it.
// This header and RuntimeServices.h are where the windows meet the operating system: Xlib
// and POSIX stay inside the files that implement them.
#pragma once

#include <cstdint>

namespace modAPI {

// A top-level window on the X display: its X11 window id; without an X display, a handle
// of the layer's own for a window of the family. 0 means "no window".
using HWND = std::uintptr_t;

inline constexpr int SW_SHOW = 5;

// Writes the user's own temporary folder, ending in "/", followed by a NUL, over the start
// of `buffer`; the rest of the buffer is left as it was.
//
// The folder is private to the user: $TMPDIR when it is a directory owned by the user that
// nobody else may write, otherwise a per-user folder of mode 0700 (under $XDG_RUNTIME_DIR,
// else under the system temporary folder) whose owner and mode are checked before use.
// Every folder above the one chosen must be safe too, so that nobody else can swap it: a
// real folder (no symbolic link) of root or of the user that no group or other user may
// write unless it is sticky. A $TMPDIR or $XDG_RUNTIME_DIR whose bytes are not valid text in
// the local encoding is passed over like an unsafe one, so the path survives the callers'
// conversion to text, and so is a folder whose path with its final "/" is longer than
// kLongestTempPath. Every program of the family arrives at the same folder.
//
// Returns the length written (without the NUL). When the path and its NUL do not fit in
// `bufferLength` characters, nothing is written and the length needed (with the NUL) is
// returned. Returns 0 when no private folder can be had.
unsigned long GetTempPathA(unsigned long bufferLength, char* buffer);

// The longest temporary folder path GetTempPathA hands out, with its final "/" and without
// the NUL: what the callers' buffers of 255 characters hold.
inline constexpr unsigned long kLongestTempPath = 254;

// With the verb "open" and a web address, hands the address to the user's default browser
// (xdg-open, one argument, no shell, the session's environment) and returns at once. A scheme-less "host/path" address
// is opened as http. When `owner` is a window, the browser process is told its id in the
// WINDOWID environment variable. Returns a value above 32 when the hand-over was started,
// and a value of 32 or below when it was not.
std::intptr_t ShellExecuteA(HWND owner, const char* verb, const char* file,
                            const char* parameters, const char* directory, int showCommand);

// The top-level window of any program on the display whose title (_NET_WM_NAME, else
// WM_NAME) equals `windowName` exactly, or 0. `className` must be null. Works with and
// without a window manager that reparents client windows. Without an X display (a Wayland
// session) it finds only the main windows of the family's programs, by their captions.
HWND FindWindowA(const char* className, const char* windowName);

// Brings `window` to the front and activates it (_NET_ACTIVE_WINDOW where the window
// manager supports it, asked as a pager asks, with the time of the user's click or key press
// that asks for it; else raise and focus). Without an X display, the family's window raises
// and activates itself: on Wayland with the compositor's activation token for the user's
// latest click or key press, so that the compositor brings it forward as its rules say; else
// as far as the session allows. Returns false when the window is gone.
bool SetForegroundWindow(HWND window);

// Holds all repainting of one of this program's windows until it is called with 0.
bool LockWindowUpdate(HWND window);

}  // namespace modAPI
