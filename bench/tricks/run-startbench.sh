#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# run-startbench.sh <velmora_startbench> <bare widgets floor> <gostrel> [runs]
#
# Times Gostrel's start to its first frame against the bare Qt Widgets floor, in one run of
# the driver. Gostrel runs as Velmora runs it: a copy in the temporary folder, started from
# there.
set -euo pipefail
driver=$1 floor=$2 program=$3 runs=${4:-20}
folder=$(mktemp -d "${TMPDIR:-/tmp}/gostrel-bench.XXXXXX")
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/201.EXE"
"$driver" --runs "$runs" "bare-widgets=$floor" "gostrel=$folder/201.EXE"
