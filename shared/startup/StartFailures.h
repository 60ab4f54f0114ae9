// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// How the start-up tells what stops or hinders a program before it has a window: one line
// on stderr that begins with the program's name, as command-line programs do.
#pragma once

namespace programstart {

// The name the program was started by (its file name, without the folder).
const char* programName();

// Writes "<program>: " and `format`, filled in as printf fills it, as one line on stderr.
void tellStartFailure(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same, then ends the program with status 1.
[[noreturn]] void endStart(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace programstart
