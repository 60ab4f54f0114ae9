// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Brimsey: makes up pronounceable random nicknames to copy.
#include "RunProgram.h"
#include "frmMain.h"

#include <memory>

int main(int argc, char** argv) {
  return programstart::runProgram(argc, argv, frmMain::kProgram, [] { return std::make_unique<frmMain>(); });
}
