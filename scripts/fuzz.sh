#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang (nothing else of the tree) and runs each of them for
# a bounded time, all at once, each with its corpus kept in the build folder. Fails when a
# target finds a crash, a leak, undefined behaviour or an input that hangs; what it found is
# left in BUILD_DIR/fuzz-artifacts/<target>/.
#   scripts/fuzz.sh [BUILD_DIR] [SECONDS_PER_TARGET]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-fuzz}
seconds=${2:-60}

"$top/scripts/setup.sh"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF
fi
cmake --build "$build" --target velmora_fuzz_targets

mapfile -t targets < <(grep -v '^$' "$build/fuzz-targets.txt" || true)
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no fuzz targets in $build" >&2; exit 1; }

pids=()
for program in "${targets[@]}"; do
  name=$(basename "$program")
  corpus="$build/fuzz-corpus/$name"
  artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  # -timeout: an input that takes this many seconds counts as a hang.
  "$program" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" >"$build/fuzz-$name.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  name=$(basename "${targets[$i]}")
  if wait "${pids[$i]}"; then
    echo "fuzz: $name: no findings in ${seconds} s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$name.log" | grep -o '[0-9]*$') inputs)"
  else
    echo "fuzz: $name found a problem; its log follows, the input is in $build/fuzz-artifacts/$name/" >&2
    tail -n 60 "$build/fuzz-$name.log" >&2
    status=1
  fi
done
exit $status
