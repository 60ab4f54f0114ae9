// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The floor of the browser-pane benchmarks: a bare Qt WebEngine view in a plain window,
// loading the file named on its command line; reported at the window's first frame and when
// the load has finished.
#include "BenchProbe.h"

#include <QApplication>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>

#include <unistd.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QApplication application(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* view = new QWebEngineView(&window);
  layout->addWidget(view);
  QObject::connect(view, &QWebEngineView::loadFinished, [] { benchprobe::documentComplete(); });
  window.resize(576, 510);
  benchprobe::watchFirstFrame(&window);
  window.show();
  if (argc > 1) view->load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  return application.exec();
}
