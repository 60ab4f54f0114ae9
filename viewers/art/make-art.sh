#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Builds the drawing program and redraws the viewers' pictures in this folder. Run it by
# hand after changing draw-viewer-art.cpp; the programs embed the picture files only.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
g++ -std=c++20 -fPIC -Wall -Wextra -Wpedantic -Werror -o "$work/draw-viewer-art" \
  "$here/draw-viewer-art.cpp" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/draw-viewer-art" "$here"
