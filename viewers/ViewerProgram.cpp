#include "ViewerProgram.h"

#include "BenchProbe.h"
#include "BrowserPane.h"
#include "ProgramStart.h"
#include "frmMain.h"

#include <QApplication>

namespace viewers {

int runViewer(char** argv, const Viewer& viewer) {
  programstart::prepareEnvironment(programstart::Pane::Browser);
  programstart::ToolkitArguments toolkitArguments(argv);
  QApplication application(toolkitArguments.count(), toolkitArguments.values());
  programstart::setUpApplication(application, QString::fromLatin1(viewer.caption));
  frmMain window(viewer);
  QApplication::setWindowIcon(window.windowIcon());
  QObject::connect(window.browserPane(), &BrowserPane::DocumentComplete, &benchprobe::documentComplete);
  benchprobe::watchFirstFrame(&window);
  window.show();
  return application.exec();
}

}  // namespace viewers
