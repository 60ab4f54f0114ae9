// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Gostrel: a guide to three nickname tricks, each with its details in the text editor.
#include "RunProgram.h"
#include "frmMain.h"

#include <memory>

int main(int argc, char** argv) {
  return programstart::runProgram(argc, argv, frmMain::kProgram, [] { return std::make_unique<frmMain>(); });
}
