# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the checks that start a program on a display and look at its window.

# Prints the first shown window captioned exactly $1 once there is one, waiting while the
# program $2 runs, a minute at most; and, when $4 is given, until the file $3 holds the line
# $4 too. Prints nothing when no such window appeared.
wait_for_window() {
  local caption=$1 pid=$2 log=${3:-} ready=${4:-} window="" _
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n 1) || true
    if { [ -n "$window" ] && { [ -z "$ready" ] || grep -qx "$ready" "$log"; }; } || ! kill -0 "$pid" 2>/dev/null; then
      break
    fi
    sleep 0.2
  done
  printf '%s' "$window"
}
