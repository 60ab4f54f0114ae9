// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "StartFailures.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace programstart {

namespace {

// Both public functions share this path to stderr: each opens its own va_list, since "..." cannot
// be passed on, and tellLine uses it up between the name and the newline.
void tellLine(const char* format, std::va_list arguments) {
  std::fprintf(stderr, "%s: ", programName());
  std::vfprintf(stderr, format, arguments);
  std::fputc('\n', stderr);
}

}  // namespace

const char* programName() { return program_invocation_short_name; }

void tellStartFailure(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  tellLine(format, arguments);
  va_end(arguments);
}

void endStart(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  tellLine(format, arguments);
  va_end(arguments);
  // Runs the exit handlers, but not the destructors of the callers' local objects.
  std::exit(1);
}

}  // namespace programstart
