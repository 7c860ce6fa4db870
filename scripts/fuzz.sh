#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given seconds
# (default 30), or for the given number of runs with --runs N.
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-max_total_time="${1:-30}")
if [ "${1:-}" = "--runs" ]; then limit=(-runs="$2"); fi
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAVRO_FUZZ=ON \
  -DZAVRO_SANITIZE=address,undefined >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target line_editor_fuzz printer_fuzz
for target in line_editor_fuzz printer_fuzz; do
  corpus=build-fuzz/corpus-$target
  mkdir -p "$corpus"
  echo "== $target"
  ./build-fuzz/$target "${limit[@]}" -max_len=4096 -print_final_stats=1 "$corpus" 2>&1 |
    grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Done' || true
  # A crash leaves a crash- file and a non-zero status behind.
  ./build-fuzz/$target -runs=0 "$corpus" >/dev/null 2>&1
done
