// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// main() of every program of the family, from its identity and its one window.
#pragma once

#include "BenchProbe.h"
#include "ProgramStart.h"

#include <QApplication>
#include <QString>

namespace programstart {

// Answers --help and --version, prepares the environment and creates the application as
// `program` says, then shows the window that `makeWindow` makes once the application exists
// (a std::unique_ptr to it; what the window needs done before it shows is done there too),
// and runs until the window closes.
template <typename MakeWindow>
int runProgram(int argc, char** argv, const Identity& program, MakeWindow makeWindow) {
  answerHelpOrVersion(argc, argv, program);
  prepareEnvironment(program.pane);
  ToolkitArguments toolkitArguments(argv);
  QApplication application(toolkitArguments.count(), toolkitArguments.values());
  setUpApplication(application, QString::fromLatin1(program.title));
  const auto window = makeWindow();
  benchprobe::watchFirstFrame(window.get());
  window->show();
  return application.exec();
}

}  // namespace programstart
