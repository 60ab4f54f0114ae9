// What every program of the family does before and after its QApplication exists.
#pragma once

class QApplication;
class QString;

namespace programstart {

enum class Pane { None, Browser };

// Call first in main(), before the QApplication is created. Ends the program with one
// clear line on stderr when there is no X display to open windows on. Makes the program
// an X11 client (so that window captions can be found on every desktop), and for a program
// with a browser pane lets the engine find the Tahoma face and, only when running as
// root, run without its sandbox. Starts reading the font configuration on a thread of its
// own, beside the creation of the QApplication.
void prepareEnvironment(Pane pane);

// Call right after the QApplication is created: the application's name and title, the
// version, the family icon (":/ICON/family/16", "32" and "48" and their 2x images, decoded
// on a thread of their own until the first window needs them), the style's images read
// without any image format plugin, and the usual font, Tahoma 8.25 pt (bold made from the
// regular face), falling back to a sans-serif face.
void setUpApplication(QApplication& application, const QString& title);

}  // namespace programstart
