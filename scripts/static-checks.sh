#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Runs clang-tidy (settings in .clang-tidy) and cppcheck (settings below, suppressions in
# .cppcheck-suppressions) over the family's own sources, as compiled in BUILD_DIR, and
# reuse lint over the whole tree. Fails on any finding. Qt's and GoogleTest's headers, and the files moc and rcc generate, are not checked.
#   scripts/static-checks.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
jobs=$(nproc)

# The folders that hold the family's code. A build folder is never among them, so generated
# sources (moc, rcc, autogen) drop out by themselves.
folders="shared|pages|styler|generator|tricks|viewers|toolkit|tests|bench|packaging"
own_code="^$top/($folders)/"

# clang-tidy reads the generated headers a source includes, and cppcheck the compile commands:
# build first (incremental, nothing to do after scripts/test.sh).
"$top/scripts/build.sh" "$build"
# An absolute path: cppcheck matches a relative project path against no file filter.
build=$(cd "$build" && pwd)
[ -f "$build/compile_commands.json" ] || { echo "static-checks: no $build/compile_commands.json" >&2; exit 1; }

status=0

echo "== clang-tidy"
if ! run-clang-tidy -quiet -p "$build" -j "$jobs" -header-filter="$own_code" "$own_code.*\.cpp$" \
    >"$build/clang-tidy.log" 2>&1; then
  # Only the findings and the failing commands; the per-file progress lines say nothing.
  grep -E -A3 'error:|warning:|^clang-tidy.*failed' "$build/clang-tidy.log" | grep -v '^Suppressed' || true
  echo "static-checks: clang-tidy found problems (full log: $build/clang-tidy.log)" >&2
  status=1
fi

echo "== cppcheck"
# warning, performance and portability findings, and the style ones that point at real faults
# (unused values, conditions always true or false, shadowed names); not the stylistic advice.
# The Qt and GoogleTest configurations teach cppcheck those libraries' macros and ownership;
# tests/support/googletest-typed.cfg the typed test suites, which its GoogleTest one leaves out.
# cppcheck matches its file filters against whole paths; the build folder is left out by name.
filters=()
for folder in ${folders//|/ }; do filters+=("--file-filter=$top/$folder/*"); done
mkdir -p "$build/cppcheck"
if ! cppcheck --project="$build/compile_commands.json" \
    "${filters[@]}" -i"$build/" \
    --enable=warning,performance,portability,style \
    --std=c++20 --library=qt --library=googletest --library="$top/tests/support/googletest-typed.cfg" \
    --library=posix \
    --inline-suppr --suppressions-list="$top/.cppcheck-suppressions" \
    --suppress="*:/usr/*" \
    --cppcheck-build-dir="$build/cppcheck" -j "$jobs" \
    --error-exitcode=1 --quiet \
    --template='{file}:{line}:{column}: {severity}: {message} [{id}]' \
    2>"$build/cppcheck.log"; then
  cat "$build/cppcheck.log"
  echo "static-checks: cppcheck found problems (log: $build/cppcheck.log)" >&2
  status=1
fi

echo "== reuse lint"
# Every file says whose it is and under which licence: SPDX lines at its top or, where it can
# hold none (pictures, the byte-exact page and detail documents), a .license file beside it.
if ! (cd "$top" && reuse lint >"$build/reuse.log" 2>&1); then
  cat "$build/reuse.log"
  echo "static-checks: reuse lint found files without their copyright or licence (log: $build/reuse.log)" >&2
  status=1
fi

[ $status = 0 ] && echo "static-checks: no findings"
exit $status
