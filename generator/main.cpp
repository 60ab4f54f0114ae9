// Brimsey: makes up pronounceable random nicknames to copy.
#include "BenchProbe.h"
#include "ProgramStart.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char** argv) {
  programstart::answerHelpOrVersion(argc, argv,
                                    {"brimsey", "Brimsey",
                                     "Brimsey, the nickname generator, makes up pronounceable random nicknames to copy."});
  programstart::prepareEnvironment(programstart::Pane::None);
  programstart::ToolkitArguments toolkitArguments(argv);
  QApplication application(toolkitArguments.count(), toolkitArguments.values());
  programstart::setUpApplication(application, QStringLiteral("Brimsey"));

  frmMain window;
  benchprobe::watchFirstFrame(&window);
  window.show();
  return application.exec();
}
