// main() of Dovrane and Pellisk: the program described by `viewer`, with its one window.
#pragma once

#include "Viewer.h"

namespace viewers {

int runViewer(int argc, char** argv, const Viewer& viewer);

}  // namespace viewers
