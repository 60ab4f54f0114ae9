// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The two options every program of the family answers: --help and --version.
#include "ProgramStart.h"

#include "StartFailures.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace programstart {

namespace {

// Looks for the first argument that is exactly one of the two options, builds the matching text in
// memory, writes it and ends the process. With neither option present, control returns to the
// caller, which goes on starting up. Nothing here uses the toolkit, so it can run before a
// QApplication exists.
enum class Request { None, Help, Version };

Request requestIn(int argc, char** argv) {
  // Starts at 1 because argv[0] is the program's name. "--version --help" gives Version, while
  // "--help=x" matches nothing.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return Request::Help;
    if (std::strcmp(argv[i], "--version") == 0) return Request::Version;
  }
  return Request::None;
}

std::string helpText(const Identity& program) {
  const std::string command = program.command;
  const std::string title = program.title;
  return "Usage: " + command + " [--help | --version]\n" + program.summary +
         "\n"
         "\n"
         "  --help     show this help and exit\n"
         "  --version  show the version and exit\n"
         "\n"
         "Any other argument is ignored. " +
         title + " opens its window on the X display named by DISPLAY.\n";
}

// The form of the GNU coding standards: name and version, then the copyright and the licence.
std::string versionText(const Identity& program) {
  return std::string(program.title) +
         " " VELMORA_VERSION
         "\n"
         "Copyright (C) " VELMORA_COPYRIGHT
         "\n"
         "License MIT: the MIT (Expat) licence <https://spdx.org/licenses/MIT.html>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

[[noreturn]] void printAndExit(const std::string& text) {
  // stdout may be buffered, so a full disk can show only at the flush; without it the program
  // could report success with its text lost. A failed fputs skips the flush, which leaves errno as
  // the failing call set it.
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  if (written) std::exit(0);
  endStart("cannot write to standard output: %s", std::strerror(errno));
}

}  // namespace

void answerHelpOrVersion(int argc, char** argv, const Identity& program) {
  switch (requestIn(argc, argv)) {
    case Request::Help:
      // Needs no break: printAndExit does not return.
      printAndExit(helpText(program));
    case Request::Version:
      printAndExit(versionText(program));
    case Request::None:
      return;
  }
}

}  // namespace programstart
