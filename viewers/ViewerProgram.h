// main() of Dovrane and Pellisk: the program described by `viewer`, with its one window.
#pragma once

#include "Viewer.h"

namespace viewers {

// The arguments other than argv[0] are ignored (see programstart::ToolkitArguments).
int runViewer(char** argv, const Viewer& viewer);

}  // namespace viewers
