#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs each: for the given seconds (default 30), or with --runs N for N
# executions, spread over --workers W processes (default 1). --fast builds with
# UndefinedBehaviorSanitizer alone, several times quicker, for long runs.
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-max_total_time="${1:-30}")
workers=1
build=build-fuzz
sanitizers=address,undefined
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=(-runs="$2"); shift 2 ;;
    --workers) workers="$2"; shift 2 ;;
    --fast) build=build-fuzz-fast; sanitizers=undefined; shift ;;
    *) limit=(-max_total_time="$1"); shift ;;
  esac
done
CXX=clang++ cmake -S . -B $build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAVRO_FUZZ=ON -DBUILD_TESTING=OFF \
  -DZAVRO_SANITIZE=$sanitizers >/dev/null
cmake --build $build -j"$(nproc)" --target line_editor_fuzz printer_fuzz >/dev/null
status=0
for target in line_editor_fuzz printer_fuzz; do
  corpus=build-fuzz/corpus-$target
  mkdir -p "$corpus"
  # Long lines make every key scroll the whole graphics screen: a few rows,
  # from any start row, reach every wrap and scroll as well.
  max_len=800
  [ $target = printer_fuzz ] && max_len=200
  log=$build/$target.log
  echo "== $target"
  if [ "$workers" -gt 1 ]; then
    # Each worker runs its share of the executions.
    share=("${limit[@]}")
    [[ ${limit[0]} == -runs=* ]] && share=(-runs=$(( ${limit[0]#-runs=} / workers )))
    pids=()
    for w in $(seq 1 "$workers"); do
      ./$build/$target "${share[@]}" -max_len=$max_len -print_final_stats=1 \
        -artifact_prefix=$build/$target- "$corpus" >"$log.$w" 2>&1 &
      pids+=($!)
    done
    for w in $(seq 1 "$workers"); do
      if ! wait "${pids[$((w - 1))]}"; then status=1; tail -40 "$log.$w"; fi
      grep -E 'stat::number_of_executed_units|Done' "$log.$w" || true
    done
  elif ./$build/$target "${limit[@]}" -max_len=$max_len -print_final_stats=1 \
      -artifact_prefix=$build/$target- "$corpus" >"$log" 2>&1; then
    grep -E 'stat::number_of_executed_units|Done' "$log" || true
  else
    status=1
    tail -40 "$log"
  fi
done
exit $status
