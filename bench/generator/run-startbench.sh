#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Brimsey's start to its first shown frame, and its resident memory then, against a bare
# Qt Widgets window in the same run.
#   run-startbench.sh DRIVER FLOOR BRIMSEY [RUNS]
set -eu
driver=$1 floor=$2 brimsey=$3 runs=${4:-20}
exec "$driver" --runs "$runs" "bare-widgets=$floor" "brimsey=$brimsey"
