#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# until-document-complete.sh COMMAND [ARG...]
#
# Runs COMMAND and passes on only its "VELMORA_BENCH document-complete" line, so that the
# start-up driver (which times up to the first probe line) measures up to the first
# finished document rather than the first frame. Ends COMMAND when it is ended itself.
set -u
coproc program { exec "$@"; }
pid=$program_PID
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; exit 0' TERM INT
while IFS= read -r line <&"${program[0]}"; do
  if [ "$line" = "VELMORA_BENCH document-complete" ]; then
    echo "$line"
    break
  fi
done
wait "$pid"
