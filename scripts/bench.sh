#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Runs every benchmark of bench/ in one go and prints its tables: each program's start (to its
# first frame, and to its page's DocumentComplete where it has a browser pane) and memory
# beside the bare-Qt floor measured in the same run (the tools also under openbox), the
# launcher's click-to-window with and without openbox, the styler's throughput, and the
# styler window's keystroke and 16 MiB paste.
#   scripts/bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-bench}
runs=${2:-10}

BUILD_TYPE=Release "$top/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON >/dev/null

scratch=$(mktemp -d)
chmod 700 "$scratch"
trap 'rm -rf "$scratch"' EXIT

startbench=$build/bench/support/velmora_startbench
bare_widgets=$build/bench/support/velmora_bare_widgets
bare_label=$build/bench/styler/sarnique_bare_label
bare_webengine=$build/bench/support/velmora_bare_webengine
pages=$build/pages/generated

# One run of the start-up driver on a private display (under openbox when the first
# argument is --window-manager), the floor first; prints for the program (the last command)
# "<row>\t<ms>\t<floor ms>\t<ratio>\t<MiB>\t<floor MiB>\t<ratio>\t<PSS MiB>\t<floor PSS MiB>\t<ratio>"
# "\t<anonymous PSS MiB>\t<floor anonymous PSS MiB>\t<ratio>".
measure() {
  local display=()
  if [ "$1" = --window-manager ]; then display=(--window-manager); shift; fi
  local row=$1 until=$2
  shift 2
  "$top/tests/support/run-on-display" "${display[@]}" -- "$startbench" --runs "$runs" --until "$until" --tsv "$@" |
    awk -F'\t' -v row="$row" 'NR == 1 { ft = $2; fm = $4; fp = $6; fa = $8 }
      { last = $0; t = $2; r = $3; m = $4; mr = $5; p = $6; pr = $7; a = $8; ar = $9 }
      END { printf "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", row, t, ft, r, m, fm, mr, p, fp, pr, a, fa, ar }'
}

# The tools against the window with one label (the floor that draws text, as every tool
# does), without a window manager and under openbox, the floor and the tool interleaved.
{
  for wm in "" --window-manager; do
    suffix=${wm:+, openbox}
    for tool in sarnique:styler brimsey:generator gostrel:tricks; do
      name=${tool%%:*} folder=${tool##*:}
      measure $wm "$name, first frame$suffix" first-frame "label=$bare_label" \
        "program=env TMPDIR=$scratch $build/$folder/$name"
    done
    measure $wm "bare window (no text), first frame$suffix" first-frame "label=$bare_label" "bare=$bare_widgets"
  done
} >"$scratch/tools.tsv"

{
  for viewer in velmora:toolkit:welcome dovrane:viewers:valentine pellisk:viewers:pellisk-funny; do
    IFS=: read -r name folder page <<<"$viewer"
    for event in first-frame document-complete; do
      measure "$name, ${event/-/ }" "$event" "floor=$bare_webengine $pages/$page.htm" \
        "program=env TMPDIR=$scratch $build/$folder/$name"
    done
  done
  # Each window on the screen, its buttons, labels and the pane's place, against the window
  # with one label.
  for viewer in velmora:toolkit dovrane:viewers pellisk:viewers; do
    IFS=: read -r name folder <<<"$viewer"
    measure "$name, first frame, against the one-label window" first-frame "floor=$bare_label" \
      "program=env TMPDIR=$scratch $build/$folder/$name"
  done
} >"$scratch/browsers.tsv"

launcher=""
launcher_wm=""
if [ -x "$build/bench/launcher/velmora_launcher_bench" ]; then
  launcher=$("$top/tests/support/run-on-display" -- \
    "$build/bench/launcher/velmora_launcher_bench" "$runs" 2>/dev/null || true)
  launcher_wm=$("$top/tests/support/run-on-display" --window-manager -- \
    "$build/bench/launcher/velmora_launcher_bench" "$runs" 2>/dev/null || true)
fi

styles=$("$build/bench/styler/sarnique_style_bench" --benchmark_format=csv \
  --benchmark_filter='(SixStyles_(SinglePass|53Passes)|EliteType_(SinglePass|53Passes|CopyOfOutput))/1048576' 2>/dev/null |
  awk -F, '/(SixStyles|EliteType)/ { gsub(/"/, "", $1); printf "%s\t%.2f\n", $1, $3 / 1000 }')

window_bench() {
  "$top/tests/support/run-on-display" -- "$build/bench/styler/sarnique_window_bench" \
    --benchmark_format=csv --benchmark_filter="$1" 2>/dev/null || true
}
keystroke=$(window_bench 'KeystrokeAndRepaint/10000' | awk -F, '/^"KeystrokeAndRepaint/ { printf "%.2f", $3 }')
# The paste's figures by the names of their columns.
paste=$(window_bench 'PasteSixteenMebibytes/' | awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); column[$i] = i } }
  /^"Paste/ { printf "%.1f\t%.1f\t%.1f\t%.2f\t%.1f\t%.1f\n", $column["paste_ms"], $column["keystroke_ms"],
    $column["start_MiB"], $column["texts_MiB"], $column["grown_MiB"], $column["after_clear_MiB"] }')
# The same paste from another program: what it holds while its message is up.
held=$(window_bench 'PasteSixteenMebibytesFromAnotherProgram' | awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); column[$i] = i } }
  /^"Paste/ { printf "%.1f", $column["while_message_MiB"] }')

echo "Benchmarks of $(git -C "$top" log -1 --format=%h) on $(date -u +%Y-%m-%d), $(nproc) cores," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end, median of $runs runs"
echo
echo "| Start-up | Program (ms) | One-label floor (ms) | Ratio | Program (MiB) | Floor (MiB) | Ratio |"
echo "|---|---:|---:|---:|---:|---:|---:|"
awk -F'\t' '{ printf "| %s | %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6, $7 }' "$scratch/tools.tsv"
echo
echo "| Start-up | Program (ms) | Floor (ms) | Ratio | Program RSS (MiB) | Floor RSS (MiB) | Ratio | Program anon PSS (MiB) | Floor anon PSS (MiB) | Ratio |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
awk -F'\t' '{ printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6, $7, $11, $12, $13 }' \
  "$scratch/browsers.tsv"
echo
echo "Floors: a bare Qt Widgets window with one label for the tools (same run, interleaved), a"
echo "bare Qt WebEngine view on the same page for Velmora and the viewers. Memory is summed over"
echo "the whole process tree: resident set sizes (a page shared by several processes counted in"
echo "each) and, for the browser rows, anonymous proportional set sizes (Pss_Anon + Pss_Shmem of"
echo "/proc/PID/smaps_rollup: heaps, stacks and shared memory, each shared page divided among the"
echo "processes that map it). The full PSS is left out: its mapped-library part is shared with"
echo "every other program on the machine that maps the same engine, and moves with them."
for pair in "no window manager:$launcher" "openbox:$launcher_wm"; do
  label=${pair%%:*} figures=${pair#*:}
  [ -n "$figures" ] || continue
  echo
  echo "Launcher, from a real click on \"Nickname Builder\" to Sarnique's first frame, against a start from a shell ($label):"
  echo
  printf '%s\n' "$figures" | sed 's/^/    /'
done
echo
echo "| Styler, 1,048,576 characters | Time (ms) |"
echo "|---|---:|"
printf '%s\n' "$styles" | awk -F'\t' '{ printf "| %s | %s |\n", $1, $2 }'
echo
echo "| Styler window | Figure |"
echo "|---|---:|"
[ -z "$keystroke" ] || echo "| keystroke with the repaint, nickname of 10,000 characters | $keystroke ms |"
if [ -n "$paste" ]; then
  IFS=$'\t' read -r paste_ms after_ms start_mib texts_mib _ clear_mib <<<"$paste"
  echo "| paste of 16 MiB (cut to 32,767 characters) until repainted | $paste_ms ms |"
  echo "| the next keystroke with the repaint | $after_ms ms |"
  echo "| resident memory before the paste | $start_mib MiB |"
  echo "| the seven texts after the paste | $texts_mib MiB |"
  [ -z "$held" ] || echo "| resident memory grown by the paste from another program, while its message is up | $held MiB |"
  echo "| resident memory left after Clear, beyond the start | $clear_mib MiB |"
fi
