#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Builds the family with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
#   scripts/test-sanitized.sh [BUILD_DIR] [extra cmake options...]
#
# Tests labelled "webengine" host the browser engine (see cmake/VelmoraTesting.cmake): they are
# leak-checked too, with the engine's own allocations told apart by their innermost frame, and
# without the sized-delete check that the engine's Chromium code fails. Each test carries its
# sanitizer settings in its environment, so one run of ctest checks them all.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-asan}
shift || true
# LeakSanitizer's check at the end of each test stops the program's threads through ptrace:
# where the kernel allows no ptrace, or only to administrators, every check would fail.
scope=$(cat /proc/sys/kernel/yama/ptrace_scope 2>/dev/null || echo 0)
if [ "$scope" -ge 3 ] || { [ "$scope" -eq 2 ] && [ "$(id -u)" -ne 0 ]; }; then
  echo "test-sanitized: the leak checks need ptrace, which kernel.yama.ptrace_scope=$scope forbids here" >&2
  exit 1
fi
"$top/scripts/build.sh" "$build" -DVELMORA_SANITIZE=ON "$@"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
