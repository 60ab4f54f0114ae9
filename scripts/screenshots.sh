#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Takes a screenshot of every program's window, each on a private Xvfb display under a
# window manager, at a device pixel ratio of 1 and of 2, and writes them as
# docs/screenshots/<program>.png and <program>@2x.png.
#   scripts/screenshots.sh [BUILD_DIR]
# Programs not built in BUILD_DIR are passed over. Nothing but docs/screenshots/ is written.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# program, executable within the build folder, window caption, seconds for the window to paint
# (the browser pane loads its page after the window shows).
programs=(
  "velmora  toolkit/velmora   Velmora  4"
  "sarnique styler/sarnique   Sarnique 1"
  "brimsey  generator/brimsey Brimsey  1"
  "gostrel  tricks/gostrel    Gostrel  1"
  "dovrane  viewers/dovrane   Dovrane  4"
  "pellisk  viewers/pellisk   Pellisk  4"
)

# capture EXECUTABLE CAPTION PAINT_SECONDS OUTPUT: runs on the private display. Starts the
# program, waits for its window, takes the window with its frame, then closes the program.
capture() {
  local executable=$1 caption=$2 paint_seconds=$3 output=$4
  # Links a program opens (also when it closes) go nowhere.
  local stand_ins=$TMPDIR/stand-ins
  mkdir -p "$stand_ins"
  printf '#!/bin/sh\nexit 0\n' >"$stand_ins/xdg-open"
  chmod +x "$stand_ins/xdg-open"
  PATH=$stand_ins:$PATH "$executable" >"$TMPDIR/program.log" 2>&1 &
  local pid=$! window
  if ! window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n 1) ||
     [ -z "$window" ]; then
    echo "no window \"$caption\" appeared; the program said:" >&2
    cat "$TMPDIR/program.log" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  sleep "$paint_seconds"
  local frame
  frame=$(outermost_window "$window")
  local geometry
  geometry=$(xwininfo -id "$frame" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /Width:/ {w=$NF} /Height:/ {h=$NF} END {printf "%dx%d+%d+%d", w, h, x, y}')
  # No time stamps in the file, so that an unchanged window gives an unchanged file.
  import -window root -crop "$geometry" +repage -define png:exclude-chunks=date,time "$output"
  close_program "$window" "$pid"
}

# The window manager's frame around a client window: its ancestor just below the root.
outermost_window() {
  local window=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  while parent=$(xwininfo -children -id "$window" | awk '/Parent window id:/ {print $4}') &&
        [ -n "$parent" ] && [ $((parent)) -ne $((root)) ]; do
    window=$parent
  done
  echo "$window"
}

# Asks the window manager to close the window as its close box does (_NET_CLOSE_WINDOW); ends
# the program if it is still there after a while.
close_program() {
  local window=$1 pid=$2
  wmctrl -i -c "$window" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    sleep 0.1
  done
  echo "$(basename "$0"): the window did not close; ending the program" >&2
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

if [ "${1:-}" = "--capture" ]; then
  shift
  capture "$@"
  exit
fi

build=$(cd "${1:-$top/build}" && pwd)
out=$top/docs/screenshots
mkdir -p "$out"
taken=0
# ratio, file name suffix, screen size (room for the largest window at that ratio)
ratios=(
  "1 ''  1280x1024"
  "2 @2x 2560x2048"
)
for row in "${programs[@]}"; do
  read -r program executable caption paint_seconds <<<"$row"
  if [ ! -x "$build/$executable" ]; then
    echo "$program: not built in $build, passed over"
    continue
  fi
  for scale in "${ratios[@]}"; do
    read -r ratio suffix screen <<<"$scale"
    [ "$suffix" = "''" ] && suffix=""
    output=$out/$program$suffix.png
    if QT_SCALE_FACTOR=$ratio "$top/tests/support/run-on-display" --window-manager --screen "$screen" -- \
         "$top/scripts/screenshots.sh" --capture "$build/$executable" "$caption" "$paint_seconds" "$output"; then
      echo "$program: $output"
      taken=$((taken + 1))
    else
      echo "$program: no screenshot at ratio $ratio" >&2
    fi
  done
done
echo "$taken screenshot(s) in $out"
