// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// velmora_write_page ID PATH: writes Velmora's page document ID to PATH, as Velmora does,
// so that the bare view of the benchmark loads the very same file.
#include "RuntimeServices.h"
#include "modFunctions.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  if (arguments.size() != 3) {
    std::fprintf(stderr, "usage: velmora_write_page ID PATH\n");
    return 2;
  }
  try {
    modFunctions::ReplaceFileWithResource(arguments[1].toInt(), arguments[2]);
  } catch (const runtime::PlatformError& error) {
    std::fprintf(stderr, "%s\n", qPrintable(error.message()));
    return 1;
  }
  return 0;
}
