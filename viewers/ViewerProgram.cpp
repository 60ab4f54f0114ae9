// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "ViewerProgram.h"

#include "BenchProbe.h"
#include "BrowserPane.h"
#include "RunProgram.h"
#include "frmMain.h"

#include <QApplication>

#include <memory>

namespace viewers {

// Passes runProgram a callback that builds the window, takes the application icon from it and
// connects page completion to the probe before handing over ownership. The callback holds `viewer`
// by reference, so it must outlive the run.
int runViewer(int argc, char** argv, const Viewer& viewer) {
  return programstart::runProgram(argc, argv, viewer.identity, [&viewer] {
    auto window = std::make_unique<frmMain>(viewer);
    QApplication::setWindowIcon(window->windowIcon());
    QObject::connect(window->browserPane(), &BrowserPane::DocumentComplete, &benchprobe::documentComplete);
    return window;
  });
}

}  // namespace viewers
