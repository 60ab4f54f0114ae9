// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// main() of Dovrane and Pellisk: the program described by `viewer`, with its one window
// (programstart::runProgram).
#pragma once

#include "Viewer.h"

namespace viewers {

// Answers --help and --version; any other argument is ignored (see
// programstart::ToolkitArguments).
int runViewer(int argc, char** argv, const Viewer& viewer);

}  // namespace viewers
