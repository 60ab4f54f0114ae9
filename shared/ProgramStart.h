// What every program of the family does before and after its QApplication exists.
#pragma once

class QApplication;
class QString;

namespace programstart {

enum class Pane { None, Browser };

// What --help tells of a program: the command that starts it, its title and one sentence on
// what it does.
struct Description {
  const char* command;
  const char* title;
  const char* summary;
};

// Call first in main(), before anything else. With --help or --version among the arguments
// (the first of them counts), prints the usage or "<title> <version>" on stdout and ends the
// program: status 0, or 1 with a line on stderr when the text cannot be written. Needs no
// display. Every other argument is ignored, as the programs read no command line.
void answerHelpOrVersion(int argc, char** argv, const Description& program);

// Call next in main(), before the QApplication is created. Keeps the environment the
// session gave, for the programs this one starts. Ends the program with one
// clear line on stderr when there is no display to open windows on (neither DISPLAY nor
// WAYLAND_DISPLAY). Makes the program an X11 client wherever there is an X display,
// whatever QT_QPA_PLATFORM asks but a headless platform (so that window captions can be
// found on every desktop), a Wayland client where there is none, gives it the
// family's faces through a private font configuration (unless FONTCONFIG_FILE is set),
// and lets a program with a browser pane, only when running as root, run its engine
// without the sandbox. Starts reading the font configuration on a thread of its own,
// beside the creation of the QApplication.
void prepareEnvironment(Pane pane);

// Call right after the QApplication is created: the application's name and title, the
// version, the family icon (":/ICON/family/16", "32" and "48" and their 2x images, decoded
// on a thread of their own until the first window needs them), and the usual font,
// fonts::tahoma() (Fonts.h), falling back to a sans-serif face. Enter then presses the
// focused push button in every window, as Space does.
void setUpApplication(QApplication& application, const QString& title);

}  // namespace programstart
