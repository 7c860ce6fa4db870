#!/usr/bin/env bash
# The program's figures, each the median of several runs, on X servers of their own:
# - from whole games in a real window (bench_whole_game): ticks per second, the
#   length of an explosion, the peak resident memory of a game, and the time from
#   the close request at the closing screen's prompt to the program's end;
# - from the window benchmark (bench_window): presenter microseconds per frame for
#   both screens and the delay from key press to picture.
# Usage: scripts/figures.sh [games] (default 5). ZAVRO_BUILD_DIR picks the build.
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-5}
build_dir=${ZAVRO_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DZAVRO_WERROR=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target zavro close_window_helper bench_whole_game \
  bench_window >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "none"; exit }
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "== $games whole games in a window"
for game in $(seq "$games"); do
  if ! "$build_dir/bench_whole_game" >"$work/game$game"; then
    echo "game $game failed" >&2
    continue
  fi
  echo "game $game: $(tr '\n' ';' <"$work/game$game")"
done
values() { cat "$work"/game* | awk -v name="$1" '$1 == name { for (i = 2; i <= NF; ++i) print $i }'; }
echo "ticks per second (median of every round): $(values ticks_per_second | median)"
echo "explosion length, ms (median of every round): $(values explosion_ms | median)"
echo "peak resident memory of a game, KiB: $(values peak_rss_kib | median)"
echo "close request at the closing prompt to exit, ms: $(values close_ms | median)"
echo "exit statuses: $(values exit_status | sort | uniq -c | tr -s ' ' | tr '\n' ' ')"

# It starts an X server of its own.
echo "== window benchmark (medians of its repetitions)"
"$build_dir/bench_window" --benchmark_filter='present_frame|key_press_to_picture' 2>/dev/null |
  grep -E '_median|^Benchmark'
