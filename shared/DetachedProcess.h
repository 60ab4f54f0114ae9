// Starting a program as a detached process, shared by the shell and the program starter.
// Internal to the platform layer.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace runtime::detail {

// The full path of the executable `programName` on PATH (or `programName` itself when it
// holds a "/" and is executable); empty when there is none.
QString findProgram(const QString& programName);

// Starts `executable` with `arguments` (each handed over as one argument, no shell) in
// `environment`, as a process of its own session that outlives us. Does not wait for it.
// Throws PlatformError naming the program when it cannot be started.
void startDetached(const QString& executable, const QStringList& arguments,
                   const QProcessEnvironment& environment);

}  // namespace runtime::detail
