// Gostrel: a guide to three nickname tricks, each with its details in the text editor.
#include "BenchProbe.h"
#include "ProgramStart.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char** argv) {
  programstart::answerHelpOrVersion(argc, argv,
                                    {"gostrel", "Gostrel",
                                     "Gostrel, the nickname tricks guide, explains a reversed name, a different font and a big font."});
  programstart::prepareEnvironment(programstart::Pane::None);
  programstart::ToolkitArguments toolkitArguments(argv);
  QApplication application(toolkitArguments.count(), toolkitArguments.values());
  programstart::setUpApplication(application, QStringLiteral("Gostrel"));

  frmMain window;
  benchprobe::watchFirstFrame(&window);
  window.show();
  return application.exec();
}
