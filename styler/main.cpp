// Sarnique: turns a nickname, keystroke by keystroke, into six styles to copy.
#include "BenchProbe.h"
#include "FrmMain.h"
#include "ProgramStart.h"

#include <QApplication>

int main(int argc, char** argv) {
  programstart::answerHelpOrVersion(argc, argv,
                                    {"sarnique", "Sarnique",
                                     "Sarnique, the nickname styler, turns a nickname into six styled variants to copy."});
  programstart::prepareEnvironment(programstart::Pane::None);
  programstart::ToolkitArguments toolkitArguments(argv);
  QApplication application(toolkitArguments.count(), toolkitArguments.values());
  programstart::setUpApplication(application, QStringLiteral("Sarnique"));

  FrmMain window;
  benchprobe::watchFirstFrame(&window);
  window.show();
  return application.exec();
}
