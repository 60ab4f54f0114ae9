// Gostrel: a guide to three nickname tricks, each with its details in the text editor.
#include "BenchProbe.h"
#include "ProgramStart.h"
#include "frmMain.h"

#include <QApplication>
#include <QUrl>

int main(int argc, char** argv) {
  programstart::prepareEnvironment(programstart::Pane::None);
  QApplication application(argc, argv);
  programstart::setUpApplication(application, QStringLiteral("Gostrel"));
  QApplication::setApplicationVersion(QStringLiteral("1.00"));
  QApplication::setOrganizationName(QUrl(QStringLiteral(VELMORA_SITE)).host());

  frmMain window;
  benchprobe::watchFirstFrame(&window);
  window.show();
  return application.exec();
}
