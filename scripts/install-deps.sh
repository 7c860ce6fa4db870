#!/usr/bin/env bash
# Installs the Debian packages that are missing, of one of two groups:
#   play  what building and running the game needs (the default);
#   test  that, and what the tests, the benchmarks and the fuzz targets need.
# Usage: scripts/install-deps.sh [play|test]
set -euo pipefail

# Compiler, CMake, freeglut, GLEW, X11, zlib (the font generator reads the
# compressed console fonts), and the console fonts themselves.
play_packages=(
  build-essential cmake pkg-config
  freeglut3-dev libglew-dev libx11-dev zlib1g-dev
  console-setup-linux
)
# GoogleTest and Google Benchmark; Xvfb, xdotool and xwd (in x11-apps) for the
# tests and benchmarks in a real window; strace for the test of opened files;
# clang and its runtime libraries for the libFuzzer targets.
test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-apps
  strace
  clang libclang-rt-14-dev
)

case "${1:-play}" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
