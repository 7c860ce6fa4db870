#!/usr/bin/env bash
# Installs what building and playing need and is missing, builds the game alone
# (no tests, no benchmarks) into build-play/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh play
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-play --target zavro -j"$(nproc)"
exec ./build-play/zavro
