#!/usr/bin/env bash
# Installs what is missing, builds into build/ (warnings are errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build_dir=${ZAVRO_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DZAVRO_WERROR=ON ${ZAVRO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" ${ZAVRO_CTEST_ARGS:-}
