// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// What every program of the family does before and after its QApplication exists.
#pragma once

class QApplication;
class QString;

namespace programstart {

enum class Pane { None, Browser };

// Who a program of the family is: one record for what its command line, its application and
// its window say of it. The command that starts it; its title, which names the application
// and its window; one sentence on what it does, for --help; and whether its window holds a
// browser pane. Its version and its site are the family's (VELMORA_VERSION, site::address()).
struct Identity {
  const char* command;
  const char* title;
  const char* summary;
  Pane pane;
};

// Call first in main(), before anything else. With --help or --version among the arguments
// (the first of them counts), prints the usage or "<title> <version>" on stdout and ends the
// program: status 0, or 1 with a line on stderr when the text cannot be written. Needs no
// display. Every other argument is ignored, as the programs read no command line.
void answerHelpOrVersion(int argc, char** argv, const Identity& program);

// Call next in main(), before the QApplication is created. Keeps the environment the session gave,
// for the programs this one starts. Ends the program with one clear line on stderr and status 1
// when there is no display to open windows on (neither DISPLAY nor WAYLAND_DISPLAY), or when the X
// or Wayland display named cannot be opened. Shows the toolkit only the private temporary folder
// (runtime::usePrivateTemporaryFolder), and keeps the libraries it runs from writing to the
// account's home (no shader cache on disk; caches in the temporary folder, as XDG_CACHE_HOME;
// no message bus started where the session has none, runtime::useTheSessionsBusOrNone).
// Makes the program an X11 client wherever there is an X display, whatever QT_QPA_PLATFORM asks but
// a headless platform (so that window captions can be found on every desktop), a Wayland client
// where there is none. Gives it the family's faces through a private font configuration (unless
// FONTCONFIG_FILE is set): from memory for a program without a browser pane, which so writes no
// file, and for one with a pane from the file "velmora-fonts.conf" in the temporary folder, which
// the engine's processes read too (replaced in one step when it holds anything else). Keeps the
// browser engine of a program with a browser pane from reporting on stderr (all but fatal errors;
// QTWEBENGINE_CHROMIUM_FLAGS and QT_LOGGING_RULES of the user's still count) and, only when running
// as root, runs it without the sandbox. Where /dev/shm takes no new file, the engine keeps its
// shared memory in the temporary folder. Starts reading the font configuration on a thread of its
// own, beside the creation of the QApplication.
void prepareEnvironment(Pane pane);

// The command line the toolkit is given: the program's name alone. The programs read no
// command line, and the toolkit's own options (-platform, -display, -qwindowtitle, -reverse,
// -style and the rest) would change what the program is or which display it opens; they are
// ignored like every other argument. Create the QApplication with count() and values().
class ToolkitArguments {
public:
  explicit ToolkitArguments(char** argv) : values_{argv[0], nullptr} {}
  int& count() { return count_; }
  char** values() { return values_; }

private:
  int count_ = 1;
  char* values_[2];
};

// Call right after the QApplication is created: the application's name and title, the
// version, the family icon (":/ICON/family/16", "32" and "48" and their 2x images, decoded
// on a thread of their own until the first window needs them), and the usual font,
// fonts::tahoma() (Fonts.h), falling back to a sans-serif face. Enter then presses the
// focused push button in every window, as Space does, and a screen reader finds only the
// windows and controls that are shown (widgets::showScreenReadersOnlyWhatIsShown). A text the
// program copied stays on the clipboard after it has closed (runtime::keepCopiedTextAfterClosing).
void setUpApplication(QApplication& application, const QString& title);

}  // namespace programstart
