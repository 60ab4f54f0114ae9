#!/usr/bin/env bash
# Runs every benchmark of bench/ in one go and prints one table: each program's start (to its
# first frame, and to its page's DocumentComplete where it has a browser pane) and resident
# memory beside the bare-Qt floor measured in the same run, the launcher's click-to-window, and
# the styler's throughput.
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
bare_webengine=$build/bench/support/velmora_bare_webengine
pages=$build/pages/generated

# One run of the start-up driver; prints "<row label>\t<ms>\t<ratio>\t<MiB>\t<ratio>" for
# the program (the second command), labelled `row`, with the floor's figures before it.
measure() {
  local row=$1 until=$2 floor=$3 program=$4
  "$top/tests/support/run-on-display" -- "$startbench" --runs "$runs" --until "$until" --tsv \
    "floor=$floor" "program=$program" |
    awk -F'\t' -v row="$row" '$1 == "floor" { ft = $2; fm = $4 }
      $1 == "program" { printf "%s\t%s\t%s\t%s\t%s\t%s\t%s\n", row, $2, ft, $3, $4, fm, $5 }'
}

{
  for tool in sarnique:styler brimsey:generator gostrel:tricks; do
    name=${tool%%:*} folder=${tool##*:}
    measure "$name, first frame" first-frame "$bare_widgets" "env TMPDIR=$scratch $build/$folder/$name"
  done
  for viewer in velmora:toolkit:welcome dovrane:viewers:valentine pellisk:viewers:pellisk-funny; do
    IFS=: read -r name folder page <<<"$viewer"
    for event in first-frame document-complete; do
      measure "$name, ${event/-/ }" "$event" "$bare_webengine $pages/$page.htm" \
        "env TMPDIR=$scratch $build/$folder/$name"
    done
  done
} >"$scratch/start.tsv"

launcher=""
if [ -x "$build/bench/launcher/velmora_launcher_bench" ]; then
  launcher=$("$top/tests/support/run-on-display" -- \
    "$build/bench/launcher/velmora_launcher_bench" "$runs" 2>/dev/null || true)
fi

styles=$("$build/bench/styler/sarnique_style_bench" --benchmark_format=csv \
  --benchmark_filter='SixStyles_(SinglePass|53Passes)/1048576' 2>/dev/null |
  awk -F, '/SixStyles/ { gsub(/"/, "", $1); printf "%s\t%.1f\n", $1, $3 / 1000 }')

echo "Benchmarks of $(git -C "$top" log -1 --format=%h) on $(date -u +%Y-%m-%d), $(nproc) cores, median of $runs runs"
echo
echo "| Start-up | Program (ms) | Floor (ms) | Ratio | Program (MiB) | Floor (MiB) | Ratio |"
echo "|---|---:|---:|---:|---:|---:|---:|"
awk -F'\t' '{ printf "| %s | %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6, $7 }' "$scratch/start.tsv"
echo
echo "Floors: a bare Qt Widgets window for the tools, a bare Qt WebEngine view on the same page for"
echo "Velmora and the viewers; resident memory is summed over the whole process tree."
if [ -n "$launcher" ]; then
  echo
  echo "Launcher, from the click on \"Nickname Builder\" to Sarnique's first frame:"
  echo
  printf '%s\n' "$launcher" | sed 's/^/    /'
fi
echo
echo "| Styler, all six styles of 1,048,576 characters | Time (ms) |"
echo "|---|---:|"
printf '%s\n' "$styles" | awk -F'\t' '{ printf "| %s | %s |\n", $1, $2 }'
