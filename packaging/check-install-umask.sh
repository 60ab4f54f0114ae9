#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# check-install-umask.sh BUILD_DIR CMAKE PROGRAM
#
# Run on a display: an installation made under umask 002 (a user's private group) runs. The
# install rules of BUILD_DIR put the family into a new prefix, two folders below one of the
# test's own, under umask 002; no folder or file they make may then be written by a group or
# other users (the programs rightly refuse to load their engine module from such a place).
# The browser program PROGRAM, started from the prefix, then shows its page and says nothing
# on stderr.
#
# The rules are those of packaging/, where every install rule of the family is, run by their
# own script: `cmake --install` would also rewrite BUILD_DIR/install_manifest.txt, the list of
# the files of the user's own installation.
set -euo pipefail
build=$1 cmake=$2 program=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-install.XXXXXX")
pid=""
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
prefix=$scratch/made/by-the-install

umask 002
"$cmake" -DCMAKE_INSTALL_PREFIX="$prefix" -P "$build/packaging/cmake_install.cmake" >"$scratch/install.log"
writable=$(find "$scratch/made" -perm /022 -printf '%m %p\n')
if [ -n "$writable" ]; then
  echo "FAIL: installed under umask 002, these may be written by others than their owner:" >&2
  echo "$writable" >&2
  exit 1
fi

VELMORA_BENCH_PROBE=1 "$prefix/bin/$program" >"$scratch/stdout" 2>"$scratch/stderr" &
pid=$!
for _ in $(seq 600); do
  grep -qx "VELMORA_BENCH document-complete" "$scratch/stdout" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -qx "VELMORA_BENCH document-complete" "$scratch/stdout"; then
  echo "FAIL: $program, installed under umask 002, showed no page within a minute; it said:" >&2
  cat "$scratch/stdout" "$scratch/stderr" >&2
  exit 1
fi
if [ -s "$scratch/stderr" ]; then
  echo "FAIL: $program, installed under umask 002, wrote on stderr:" >&2
  cat "$scratch/stderr" >&2
  exit 1
fi
echo "PASS: installed under umask 002, $program shows its page"
