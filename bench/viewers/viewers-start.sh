#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# viewers-start.sh STARTBENCH BARE_WEBENGINE UNTIL_DOCUMENT_COMPLETE DOVRANE DOVRANE_PAGE PELLISK PELLISK_PAGE [RUNS]
#
# Each viewer's start up to its page's DocumentComplete, beside a bare Qt WebEngine view
# loading the very same page file: median time, resident memory and anonymous PSS, and their ratios.
# Needs an X display (run it under tests/support/run-on-display).
set -euo pipefail
startbench=$1 bare=$2 until_done=$3 dovrane=$4 dovrane_page=$5 pellisk=$6 pellisk_page=$7 runs=${8:-10}

folder=$(mktemp -d "${TMPDIR:-/tmp}/viewers-bench.XXXXXX")
chmod 700 "$folder"
trap 'rm -rf "$folder"' EXIT

# run_pair LABEL PROGRAM PAGE FILE-NAME: the bare view on the page file the viewer writes.
run_pair() {
  local label=$1 program=$2 page=$3 name=$4
  cp "$page" "$folder/$name"
  echo "== $label"
  "$startbench" --runs "$runs" \
    "bare WebEngine view=$until_done $bare $folder/$name" \
    "$label=$until_done env TMPDIR=$folder $program"
}

run_pair Dovrane "$dovrane" "$dovrane_page" valentinenick.html
run_pair Pellisk "$pellisk" "$pellisk_page" funnynick.html
