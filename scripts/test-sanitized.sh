#!/usr/bin/env bash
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
"$top/scripts/build.sh" "$build" -DVELMORA_SANITIZE=ON "$@"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
