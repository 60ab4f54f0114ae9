// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Velmora: the nickname toolkit.
#include "BenchProbe.h"
#include "BrowserPane.h"
#include "RunProgram.h"
#include "frmMain.h"

#include <memory>

int main(int argc, char** argv) {
  return programstart::runProgram(argc, argv, frmMain::kProgram, [] {
    auto window = std::make_unique<frmMain>();
    QObject::connect(window->browserPane(), &BrowserPane::DocumentComplete, &benchprobe::documentComplete);
    return window;
  });
}
