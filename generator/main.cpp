// Brimsey: makes up pronounceable random nicknames to copy.
#include "BenchProbe.h"
#include "ProgramStart.h"
#include "frmMain.h"

#include <QApplication>
#include <QUrl>

int main(int argc, char** argv) {
  programstart::prepareEnvironment(programstart::Pane::None);
  QApplication application(argc, argv);
  programstart::setUpApplication(application, QStringLiteral("Brimsey"));
  QApplication::setApplicationVersion(QStringLiteral("1.00"));
  QApplication::setOrganizationName(QUrl(QStringLiteral(VELMORA_SITE)).host());

  frmMain window;
  benchprobe::watchFirstFrame(&window);
  window.show();
  return application.exec();
}
