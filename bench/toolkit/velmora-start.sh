#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# velmora-start.sh STARTBENCH BARE_WEBENGINE VELMORA WRITE_PAGE [RUNS]
#
# Velmora's start up to its welcome page's DocumentComplete, beside a bare Qt WebEngine view
# loading the same page file: median time, resident memory and anonymous PSS, and their ratios.
# Needs an X display (run it under tests/support/run-on-display).
set -euo pipefail
startbench=$1 bare=$2 velmora=$3 write_page=$4 runs=${5:-10}
here=$(cd "$(dirname "$0")" && pwd)
until_done="$here/until-document-complete.sh"

folder=$(mktemp -d)
chmod 700 "$folder"
trap 'rm -rf "$folder"' EXIT
"$write_page" 100 "$folder/tmp5625.htm"

"$startbench" --runs "$runs" \
  "bare WebEngine view=$until_done $bare $folder/tmp5625.htm" \
  "Velmora=$until_done env TMPDIR=$folder $velmora"
