#!/usr/bin/env bash
# Builds the family with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
#   scripts/test-sanitized.sh [BUILD_DIR] [extra cmake options...]
#
# Tests labelled "webengine" host the browser engine (see cmake/VelmoraTesting.cmake). Its
# Chromium code is not built with the sanitizers; it frees with mismatched sized deletes and
# leaks memory no suppression can name. Those tests run in a second pass with leak checking
# and the sized-delete check off; every other address and undefined-behaviour check stays on.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-asan}
shift || true
"$top/scripts/build.sh" "$build" -DVELMORA_SANITIZE=ON "$@"
cd "$build"
status=0
ctest --output-on-failure -j "$(nproc)" -LE webengine || status=1
ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 \
  ctest --output-on-failure -j "$(nproc)" -L webengine || status=1
exit $status
