#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Builds the family and starts Velmora on the current display (X, or Wayland where there is no X).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Velmora needs a display: set DISPLAY (or WAYLAND_DISPLAY), or run it as: xvfb-run -a scripts/run-velmora.sh" >&2
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run comes with the Debian package xvfb (scripts/setup.sh installs it)." >&2
  fi
  exit 1
fi
"$top/scripts/build.sh" "$top/build"
exec "$top/build/toolkit/velmora"
