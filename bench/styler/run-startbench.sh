#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Sarnique's start to its first shown frame, and its resident memory then, against a bare
# Qt Widgets window in the same run; the bare window with one label shows what drawing
# any text costs on top of the floor.
#   run-startbench.sh DRIVER FLOOR LABEL_FLOOR SARNIQUE [RUNS]
set -eu
driver=$1 floor=$2 label_floor=$3 sarnique=$4 runs=${5:-20}
exec "$driver" --runs "$runs" "bare-widgets=$floor" "bare-with-label=$label_floor" \
  "sarnique=$sarnique"
