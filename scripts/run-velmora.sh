#!/usr/bin/env bash
# Builds the family and starts Velmora on the current X display.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  echo "Velmora needs an X display: set DISPLAY, or run it as: xvfb-run -a scripts/run-velmora.sh" >&2
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run comes with the Debian package xvfb (scripts/setup.sh installs it)." >&2
  fi
  exit 1
fi
"$top/scripts/build.sh" "$top/build"
exec "$top/build/toolkit/velmora"
