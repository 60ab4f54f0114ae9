#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# check-options.sh PROGRAM COMMAND TITLE VERSION COPYRIGHT
#
# The two options a program answers without a display: --help (its usage, first line
# "Usage: COMMAND [--help | --version]") and --version, in the GNU form: "TITLE VERSION",
# then "Copyright (C) COPYRIGHT", the licence and the warranty lines. Any other argument
# is ignored: alone, the program goes on to look for its display; beside --help, the help is
# still printed. A display that cannot be reached, X11's or Wayland's, is reported in one
# line, with status 1. A text that cannot be written fails the program. Every failure is
# reported; the exit status is 1 if any occurred.
set -uo pipefail

program=$1 command=$2 title=$3 version=$4 copyright=$5
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-options.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Runs the program without a display; its output goes to out and err in the scratch folder.
run() { env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" >"$scratch/out" 2>"$scratch/err"; }

if run --help; then
  [ "$(head -n 1 "$scratch/out")" = "Usage: $command [--help | --version]" ] ||
    fail "--help starts with \"$(head -n 1 "$scratch/out")\""
  grep -q -- '--version' "$scratch/out" || fail "--help does not tell of --version"
  [ ! -s "$scratch/err" ] || fail "--help writes to stderr: $(cat "$scratch/err")"
else
  fail "--help ends with status $?: $(cat "$scratch/err")"
fi

if run --version; then
  expected="$title $version
Copyright (C) $copyright
License MIT: the MIT (Expat) licence <https://spdx.org/licenses/MIT.html>
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law."
  [ "$(cat "$scratch/out")" = "$expected" ] || fail "--version says \"$(cat "$scratch/out")\""
  [ ! -s "$scratch/err" ] || fail "--version writes to stderr: $(cat "$scratch/err")"
else
  fail "--version ends with status $?: $(cat "$scratch/err")"
fi

run --no-such-option --help && grep -q '^Usage: ' "$scratch/out" ||
  fail "an unknown argument before --help stops the help"

if run --no-such-option; then
  fail "without a display the program ends with status 0"
else
  grep -q 'no X display' "$scratch/err" || fail "an unknown argument is not ignored: $(cat "$scratch/err")"
fi

# A display that cannot be reached: one clear line and status 1, not the toolkit's abort.
env DISPLAY=:65000 "$program" >"$scratch/out" 2>"$scratch/err"
status=$?
[ $status -eq 1 ] || fail "an unreachable display ends the program with status $status"
grep -q 'cannot open the X display ":65000"' "$scratch/err" ||
  fail "an unreachable display is reported as: $(cat "$scratch/err")"

# The same for a session without X whose Wayland display cannot be reached.
env -u DISPLAY WAYLAND_DISPLAY=velmora-no-such-display XDG_RUNTIME_DIR="$scratch" "$program" >"$scratch/out" 2>"$scratch/err"
status=$?
[ $status -eq 1 ] || fail "an unreachable Wayland display ends the program with status $status"
grep -q 'cannot open the Wayland display "velmora-no-such-display"' "$scratch/err" ||
  fail "an unreachable Wayland display is reported as: $(cat "$scratch/err")"

if [ -w /dev/full ]; then
  if env -u DISPLAY "$program" --version >/dev/full 2>"$scratch/err"; then
    fail "--version into a full device reports success"
  else
    grep -q 'cannot write' "$scratch/err" || fail "--version into a full device says: $(cat "$scratch/err")"
  fi
fi

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "$command answers --help and --version"
