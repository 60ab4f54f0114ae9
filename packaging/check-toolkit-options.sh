#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# check-toolkit-options.sh EXECUTABLE CAPTION ALL_THERE
#
# Run on a display: the toolkit's own options change nothing. Started with -platform,
# -display, -qwindowtitle, -reverse and -style, the program opens its window on this display,
# captioned exactly CAPTION, and it looks as it does when started without them (up to a text
# caret's blink, 64 pixels at most). ALL_THERE is the start-up benchmarks' probe event after
# which the window is all there: "first-frame", or "document-complete" for a program with a
# browser pane, whose window comes before its page.
set -euo pipefail
executable=$1 caption=$2 ready="VELMORA_BENCH $3"
# shellcheck source=packaging/window-on-display.sh
. "$(dirname "$0")/window-on-display.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-toolkit-options.XXXXXX")
pid=""
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Starts the program with the arguments given, waits for its window to be all there (a minute
# at most) and captures it to the file named by $image once it has stayed the same for 0.3
# seconds (three captures in a row, within one phase of a blinking text caret).
capture() {
  VELMORA_BENCH_PROBE=1 "$executable" "$@" >"$scratch/program.log" 2>&1 &
  pid=$!
  local window _
  window=$(wait_for_window "$caption" "$pid" "$scratch/program.log" "$ready")
  if [ -z "$window" ]; then
    echo "FAIL: started with \"$*\", no window \"$caption\" appeared on this display; the program said:" >&2
    cat "$scratch/program.log" >&2
    exit 1
  fi
  import -window "$window" "$image.previous.png"
  local same=0
  for _ in $(seq 200); do
    sleep 0.1
    import -window "$window" "$image"
    if cmp -s "$image" "$image.previous.png"; then
      same=$((same + 1))
      [ $same -lt 3 ] || break
    else
      same=0
    fi
    mv "$image" "$image.previous.png"
  done
  [ -f "$image" ] || mv "$image.previous.png" "$image"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

# Compares a plain start with one given the toolkit's options. A busy machine may show a
# browser program's page a moment after the probe's word and after three captures alike, so
# a pair that differs is started again, three times at most: a program that heeds the
# options differs every time.
for attempt in 1 2 3; do
  image=$scratch/plain.png capture
  image=$scratch/with-options.png capture -qwindowtitle Hello -reverse -platform offscreen -display :65000 -style fusion
  differing=$(compare -metric AE "$scratch/plain.png" "$scratch/with-options.png" /dev/null 2>&1) || true
  # The count of differing pixels comes first: a whole number from ImageMagick 6, while 7.1.2
  # weighs each pixel by how much it differs and adds the normalised figure in brackets.
  count=${differing%% *}
  if [[ "$count" =~ ^[0-9]+(\.[0-9]+)?(e[-+]?[0-9]+)?$ ]] &&
     awk -v count="$count" 'BEGIN { exit !(count <= 64) }'; then
    echo "$caption ignores the toolkit's options"
    exit 0
  fi
  echo "with the toolkit's options the window differs in $differing pixels (start $attempt of 3)" >&2
done
echo "FAIL: with the toolkit's options the window differs every time" >&2
exit 1
