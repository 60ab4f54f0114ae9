// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Opening a file of the user's own, the one rule by which the layer reads, writes and starts
// its files. Internal to the platform layer.
#pragma once

#include "RuntimeServices.h"

struct stat;

namespace runtime::detail {

// How a file of the layer that could not be used is reported: "cannot be written", "read"
// or "started".
using Refusal = PlatformError (*)(const QString& path, const QString& reason);

// Opens `path` with `flags` without following a symbolic link; the file must be a regular
// file of ours. A named pipe without a reader or a device never holds up the open
// (O_NONBLOCK), and is refused. `status` receives what the open file is; a refusal is thrown
// as `refusal` reports it.
int openOwnRegularFile(const QString& path, int flags, struct stat& status, Refusal refusal);

}  // namespace runtime::detail
