#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# check-close.sh EXECUTABLE CAPTION
#
# Run on a display with a window manager: starts the program as the desktop menu would
# (its desktop entry asks for startup notification, so with a startup id), waits for its
# window, checks that the window names that startup as the one it ends, asks the window
# manager to close it (_NET_CLOSE_WINDOW, the request that a close box or a task bar makes)
# and checks that the program ends. Addresses the program opens go to a recording xdg-open.
# The program runs in an empty home folder, which must be as empty when it has ended: the
# programs keep nothing between runs.
set -euo pipefail
executable=$1 caption=$2
# shellcheck source=packaging/window-on-display.sh
. "$(dirname "$0")/window-on-display.sh"

stand_ins=$TMPDIR/stand-ins
mkdir -p "$stand_ins"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$TMPDIR/xdg-open.log" >"$stand_ins/xdg-open"
chmod +x "$stand_ins/xdg-open"

home=$TMPDIR/home
mkdir -p "$home"
startup_id="menu-$$-${caption}_TIME0"
env -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$home" \
  PATH="$stand_ins:$PATH" DESKTOP_STARTUP_ID="$startup_id" "$executable" >"$TMPDIR/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(wait_for_window "$caption" "$pid")
if [ -z "$window" ]; then
  echo "FAIL: no window \"$caption\" appeared; the program said:" >&2
  cat "$TMPDIR/program.log" >&2
  exit 1
fi
named=$(xprop -id "$window" -notype _NET_STARTUP_ID)
[ "$named" = "_NET_STARTUP_ID = \"$startup_id\"" ] ||
  { echo "FAIL: the window does not name its startup \"$startup_id\": $named" >&2; exit 1; }
# A window the manager shows is one it manages, and it acts on the request at once. A key press
# is no such sure thing: now and then openbox drops an Alt+F4 that comes just after the window
# has appeared, active and focused as it is.
wmctrl -i -c "$window"

# Half a minute: the browser engine's processes end with the program, slowly on a busy machine.
for _ in $(seq 300); do
  if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: $executable ended with status $status" >&2; exit 1; }
    left=$(find "$home" -mindepth 1)
    [ -z "$left" ] || { printf 'FAIL: %s left in its home folder:\n%s\n' "$executable" "$left" >&2; exit 1; }
    echo "$caption ended when its window was closed"
    exit 0
  fi
  sleep 0.1
done
if xdotool search --onlyvisible --name "^${caption}\$" >/dev/null; then
  echo "FAIL: the window \"$caption\" is still open after the window manager was asked to close it" >&2
else
  echo "FAIL: the window \"$caption\" is gone, but $executable still runs" >&2
fi
exit 1
