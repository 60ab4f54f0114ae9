// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Linked, in the sanitized build only, into each test program that hosts the browser engine:
// modules stay loaded to the end of the process. LeakSanitizer looks for leaks at the exit;
// a leak from code of a module that was unloaded before has only bare addresses on its
// stack, which no symbolizer can name and no suppression can match, so it could be neither
// told apart from a leak of the family's own nor suppressed by the frames it really has.
// The executable's own definition comes before the C library's for every module.
#include <dlfcn.h>

extern "C" int dlclose(void* /*handle*/) { return 0; }
