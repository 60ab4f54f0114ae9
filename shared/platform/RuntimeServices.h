// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The services of the programs' run time beside the operating-system functions of
// modAPI: the program's own resources, files, starting programs, message boxes, the
// clipboard, random numbers and the program's main window on the desktop.
//
// Every service that can fail throws PlatformError with a message fit to show the user
// (it names the file or program concerned); the windows catch it and show a message box.
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QSize>
#include <QString>

#include <stdexcept>
#include <string>

class QWidget;

namespace runtime {

class PlatformError : public std::runtime_error {
public:
  explicit PlatformError(const QString& message);
  QString message() const;
};

// --- Resources: compiled into the executable by Qt's resource system, looked up by type
// name and id (":/<type>/<id>", for instance ":/CUSTOM/101").

// Every byte of the running program's resource `id` of type `typeName`.
// Throws PlatformError when the program has no such resource.
QByteArray loadResourceBytes(const char* typeName, int id);

// The cursor of resource ":/CURSOR/<id>" (a PNG whose text keys "HotspotX" and "HotspotY"
// give the hot spot). Throws PlatformError when the program has no such resource.
QCursor loadResourceCursor(int id);

// --- The temporary folder of the program's own process.

// Call in main() after keepSessionEnvironment and before the QApplication is created:
// decides the private temporary folder once (modAPI::GetTempPathA) and makes it this
// process's TMPDIR, and gives it a private XDG_RUNTIME_DIR (the session's when that is a
// private folder of mode 0700, else a folder "runtime" of mode 0700 inside the temporary
// folder), so that the toolkit's own files never go where the programs' files may not.
// Without a private folder TMPDIR is unset, and so is an XDG_RUNTIME_DIR that is not
// private. The programs started keep the session's values. Returns the folder, ending in
// "/", or an empty text when there is none.
QString usePrivateTemporaryFolder();

// --- The session's message bus.

// Call in main() after keepSessionEnvironment and before usePrivateTemporaryFolder: the
// program uses the session's message bus (the one DBUS_SESSION_BUS_ADDRESS names, else the
// user's bus socket in the session's XDG_RUNTIME_DIR) and, where the session has none, no
// bus at all: the libraries it runs (the toolkit's accessibility bridge and desktop settings,
// the browser engine) then find none instead of starting a bus daemon of their own, which
// would write into the home and outlive the program. Only for this process and what it runs
// itself: the programs started keep the session's environment.
void useTheSessionsBusOrNone();

// --- Files.

// True when `path` names a regular file. Folders, symbolic links (to anything) and
// missing paths do not count.
bool fileExists(const QString& path);

// Deletes the file at `path`. Throws PlatformError when it cannot.
void deleteFile(const QString& path);

// Writes `bytes` at the first byte of the file at `path`: a missing file is created
// (mode 0600), an existing file is opened without shortening it. Never follows a symbolic
// link and refuses, without waiting, a file that is not a regular file owned by the user
// (a named pipe, socket or device included). A write that fails part-way removes the file,
// so no cut file is left. Throws PlatformError when the file cannot be opened or written in
// full.
void writeRawBytes(const QString& path, const QByteArray& bytes);

// Replaces the file at `path` with one that holds exactly `bytes`, in one step: they are
// written whole to a new file of a unique name in the same folder (mode 0600), which is then
// renamed over `path`. Whoever opens `path` finds the older file or the new one, never a
// part of either; a reader of the older file goes on reading it. What stood at `path` is
// replaced, a symbolic link included (never followed). Throws PlatformError when the new file
// cannot be written or put in place (a folder that takes no new file, a folder at `path`);
// `path` is then as it was, and no new file is left behind.
void replaceFile(const QString& path, const QByteArray& bytes);

// Reads every byte of the file at `path` by the rule of writeRawBytes: never through a
// symbolic link, and only a regular file owned by the user (a named pipe, socket or device
// is refused without waiting). Throws PlatformError when the file cannot be read or holds
// more than `largest` bytes.
QByteArray readOwnFile(const QString& path, qint64 largest);

// True when the folder `folder` takes a new file of the user's now: one is made there (mode
// 0600, without a name where the file system allows it) and removed again at once. False for
// a folder that is missing, read-only, full of names or not writable by the user.
bool folderTakesNewFiles(const QString& folder);

// --- Modules of the program's own code.

// The type of a module's function as loadModuleFunction gives it; the caller converts it to
// the function's real type.
using ModuleFunction = void (*)();

// Loads the shared module at `path` (an absolute path without "." or ".." among its names)
// into the program as its own code, for the rest of the process, and gives its function
// `symbol`. The file is opened once, without following a symbolic link, and what is checked
// and loaded is that open file: no other file is looked at (no folder or name that a loader
// might try first), and nothing put at `path` after the checks is loaded.
// It is loaded only when nobody but the user and root can have put it there or changed it: a
// regular file of the user's or of root's that no group or other user may write, in a folder
// of theirs that no group or other user may write (sticky or not), in folders that nobody
// else can swap (each one the user's or root's, and writable by no group or other user unless
// it is sticky). And only when it is whole: a shared library for this machine's kind of
// processor that holds every part its headers say it has, so that a cut file is reported
// here instead of ending the program when its missing part is read.
// Throws PlatformError, naming the file, when the file cannot be opened, when it is not
// trusted (the message names the file or folder that made it so, and its owner or mode),
// when it is damaged, when it cannot be loaded (the system's /proc, through which the open
// file is handed to the loader, missing among the reasons), or when it has no function
// `symbol` (the module is then unloaded again).
ModuleFunction loadModuleFunction(const QString& path, const char* symbol);

// --- Starting programs. Neither waits for the program, which runs on by itself, in a
// session of its own. Every program started receives the environment the user's session
// gave this program (see keepSessionEnvironment), never the settings the program made for
// itself; it holds standard input, output and error and none of this program's other
// descriptors, and begins with every signal at its default action and none blocked.

// Call first in main(), before the program changes its own environment: keeps the
// environment as the session gave it, for the programs started from now on (without the
// desktop's start tokens, which are this program's own). Without it they receive the
// program's environment of the moment they start.
void keepSessionEnvironment();

// Starts the executable file at `path` as a new detached process, with no arguments
// (the path is the file to run, never a command line to be split). The file is opened once,
// without following a symbolic link or waiting on a named pipe; it must be a regular file
// owned by the user; it is made executable for its owner, and what runs is that open file,
// whatever the path leads to by then; where the system refuses to run programs from the
// file's file system (one mounted noexec), the same bytes run from a sealed copy in memory.
// On Wayland the program also gets, in XDG_ACTIVATION_TOKEN, the compositor's activation
// token for the user's click or key press that starts it, so that its window may open in
// front with the focus.
// Returns the process id of the started program. Throws PlatformError when the program
// cannot be started either way.
qint64 startProgramFile(const QString& path);

// True while the program `processId` that startProgramFile started still runs. False for any
// other process, one that later got the same id among them.
bool isProgramRunning(qint64 processId);

// Starts a command line of the form "<program> <rest>": the program's name and the rest
// of the line as one argument, blanks and all. "notepad.exe" stands for the system text
// editor: a program of that name on PATH when there is one, else the desktop's default
// text editor (xdg-open). Throws PlatformError when the program cannot be started; for
// the text editor without either program, the message says that neither is installed.
void startCommandLine(const QString& commandLine);

// True when this program runs as the superuser (its effective user is root).
bool runsAsSuperuser();

// --- Message boxes.

enum MessageBoxStyle : int {
  vbOKOnly = 0,
  vbYesNo = 4,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
};
enum MessageBoxResult : int { vbOK = 1, vbYes = 6, vbNo = 7 };

// A modal message box with the buttons and icon of `style`, over the program's active
// window. Without a title it shows the program's title (the application display name).
// Returns the button pressed.
int messageBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});

// --- The clipboard. Neither blocks when another program holds the clipboard.

void clearClipboard();
void setClipboardText(const QString& text);

// Call once the QApplication exists: a text the program has put on the clipboard, or that its
// browser pane copied, stays there for other programs after the program has closed. Where a
// clipboard manager runs, it takes the text as the program ends (for at most five seconds);
// otherwise a small process of the layer's own (no window, no toolkit, a few MiB beside the
// text) keeps the text, up to 64 MiB of it, on the clipboard until another program copies
// something or the display ends. Only on X11; a text that cannot be kept is said on stderr.
void keepCopiedTextAfterClosing();

// --- Random numbers.

// A uniformly distributed number r with 0 <= r < 1.
double randomNumber();

// Reseeds the generator from the time of day. The time is mixed into the generator's
// state, not put in its place, so that reseeds in quick succession still give
// independent draws.
void reseedFromTimeOfDay();

// --- Work beside the main thread.

// The processor the calling thread runs on now; -1 when it cannot be told.
int currentProcessor();

// Keeps the calling thread off `processor` (from currentProcessor() in the thread that
// started it), as long as the process may run on another one. A young process's new thread
// tends to be put on its starting thread's processor, where the two then take turns
// instead of running side by side. Nothing changes for -1, or on a single processor.
void keepOffProcessor(int processor);

// --- The display.

// True when the X display that DISPLAY names accepts a connection. The connection stays open
// until releaseDisplayCheck(): an X server with no other client starts afresh when its last
// client leaves, and would then refuse the toolkit's own connection made a moment later.
bool displayCanBeOpened();

// Closes the connection displayCanBeOpened() opened; nothing when there is none.
void releaseDisplayCheck();

// The Wayland display that WAYLAND_DISPLAY names: "wayland-0" when it is unset or empty.
std::string waylandDisplayName();

// The socket of the Wayland display that WAYLAND_DISPLAY names ("wayland-0" when unset; a
// name that is no absolute path lies in XDG_RUNTIME_DIR) when it accepts a connection (one
// opened and closed again at once); else empty.
std::string reachableWaylandSocket();

// --- The main window on the desktop.

// Makes `window` the program's main window: an ordinary top-level window (in the taskbar
// and the window switcher, transient for nothing) whose client area is fixed at
// `clientSize` pixels, under a title bar with a minimise box and a close box; the window
// manager is offered moving, minimising and closing, neither maximising nor resizing. Once
// shown, the window comes to the front and takes the focus (on Wayland, with this start's
// activation token where it has one). On Wayland the program notes from then on the user's
// clicks and key presses in its windows, for the activation tokens of the programs and
// windows they bring up.
void makeFixedMainWindow(QWidget* window, const QSize& clientSize);

// Call before the QApplication is made: keeps the id of the desktop's startup notification
// (DESKTOP_STARTUP_ID), which the main window then names as the startup it ends, and takes
// the Wayland activation token of this start (XDG_ACTIVATION_TOKEN) out of the environment,
// with which the first main window then asks the compositor to be activated once shown.
void keepStartupId();

// Places `window`, with the frame the window manager gives it, in the centre of the
// available area of its screen; where the frame is larger than that area, its top (and
// left) edge lies on the area's edge, so that the title bar stays on the screen. Call
// before showing the window, once its flags are set or after.
void centreOnScreen(QWidget* window);

}  // namespace runtime
