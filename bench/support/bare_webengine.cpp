// The floor of the browser-pane benchmarks: a bare Qt WebEngine view loading the file named
// on its command line, reported at its first frame and when the load has finished.
#include "BenchProbe.h"

#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

#include <unistd.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QApplication application(argc, argv);
  QWebEngineView view;
  QObject::connect(&view, &QWebEngineView::loadFinished, [] { benchprobe::documentComplete(); });
  view.resize(576, 510);
  benchprobe::watchFirstFrame(&view);
  view.show();
  if (argc > 1) view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  return application.exec();
}
