// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Sarnique: turns a nickname, keystroke by keystroke, into six styles to copy.
#include "FrmMain.h"
#include "RunProgram.h"

#include <memory>

int main(int argc, char** argv) {
  return programstart::runProgram(argc, argv, FrmMain::kProgram, [] { return std::make_unique<FrmMain>(); });
}
