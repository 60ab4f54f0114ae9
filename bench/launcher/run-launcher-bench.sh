#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# The launcher benchmark, once with the tools embedded uncompressed (as in Velmora) and
# once compressed, on the display that run-on-display started.
#   run-launcher-bench.sh BENCH BENCH_COMPRESSED [RUNS]
set -eu
bench=$1 compressed=$2 runs=${3:-15}
"$bench" "$runs" 2>/dev/null
"$compressed" "$runs" 2>/dev/null
