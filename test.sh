#!/usr/bin/env bash
# Installs what building and the tests need and is missing, builds everything into
# build/ (warnings are errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh test
build_dir=${ZAVRO_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DZAVRO_WERROR=ON -DBUILD_TESTING=ON ${ZAVRO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" ${ZAVRO_CTEST_ARGS:-}
