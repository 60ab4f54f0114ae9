// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// A second floor for Sarnique's start-up: the bare Qt Widgets window with one label, so
// that the cost of loading and drawing a font is seen apart from Sarnique's own.
#include "BenchProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);
  QWidget window;
  window.resize(480, 320);
  QLabel label(QStringLiteral("Sarnique"), &window);
  benchprobe::watchFirstFrame(&window);
  window.show();
  return application.exec();
}
