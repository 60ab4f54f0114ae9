// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The floor of the tools' start-up benchmarks: a bare Qt Widgets window, reported at its
// first frame.
#include "BenchProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);
  QWidget window;
  window.resize(480, 320);
  benchprobe::watchFirstFrame(&window);
  window.show();
  return application.exec();
}
