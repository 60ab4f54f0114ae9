// Velmora: the nickname toolkit.
#include "BenchProbe.h"
#include "BrowserPane.h"
#include "ProgramStart.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char** argv) {
  programstart::answerHelpOrVersion(argc, argv,
                                    {"velmora", "Velmora",
                                     "Velmora, the nickname toolkit, shows pages of nicknames and starts the nickname tools."});
  programstart::prepareEnvironment(programstart::Pane::Browser);
  programstart::ToolkitArguments toolkitArguments(argv);
  QApplication application(toolkitArguments.count(), toolkitArguments.values());
  programstart::setUpApplication(application, QStringLiteral("Velmora"));
  frmMain window;
  QObject::connect(window.browserPane(), &BrowserPane::DocumentComplete, &benchprobe::documentComplete);
  benchprobe::watchFirstFrame(&window);
  window.show();
  return application.exec();
}
