// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Starting a program as a detached process, shared by the shell and the program starter.
// Internal to the platform layer.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <vector>

namespace runtime::detail {

// An environment as the system holds it: "NAME=value" entries, byte for byte.
using Environment = std::vector<QByteArray>;

// The environment every started program receives: the one the user's session gave this
// program, as keepSessionEnvironment() took it, else the program's environment of now.
Environment sessionEnvironment();

// `environment` with the variable `name` set to `value` in place of any value it had.
Environment withVariable(Environment environment, const QByteArray& name, const QByteArray& value);

// `environment` without the variable `name`.
Environment withoutVariable(Environment environment, const QByteArray& name);

// The full path of the executable `programName` on PATH (or `programName` itself when it
// holds a "/" and is executable); empty when there is none.
QString findProgram(const QString& programName);

// Starts `executable` with `arguments` (each handed over as one argument, no shell) in
// `environment`, as a process of its own session that outlives us. Does not wait for it.
// The program holds standard input, output and error and no other descriptor of ours; every
// signal has its default action and none is blocked.
// Returns its process id. Throws PlatformError naming the program when it cannot be started.
qint64 startDetached(const QString& executable, const QStringList& arguments, const Environment& environment);

// The same for the executable file open as `fd`, which is what runs, whatever its name
// `path` may lead to by then; argv[0] is `path`. A compiled program keeps no descriptor of
// its file; a script's interpreter reads it through descriptor 3, which stays open for it.
// Where the file's file system is mounted noexec, a sealed copy of its bytes in memory runs.
qint64 startDetachedFromDescriptor(int fd, const QString& path, const Environment& environment);

// Starts the program whose executable's bytes are `program` (run from a sealed file in memory
// named `name`, which is also its argv[0]) with `arguments`, `input` as its standard input (a
// sealed file in memory too, read from its start) and /dev/null as its standard output and
// error, as a detached process as startDetached does. Returns its process id. Throws
// PlatformError naming `name` when it cannot be started.
qint64 startDetachedFromMemory(const QByteArray& program, const QString& name, const QStringList& arguments,
                               const QByteArray& input, const Environment& environment);

// True when `processId` is a program started by one of the three above that has not been
// reaped yet: it may have ended, but the id is still that program's.
bool isUnreapedChild(pid_t processId);

}  // namespace runtime::detail
