#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and `make run` need, when missing:
# clang and its libFuzzer among them, so the fuzz targets' seeds always run and CI builds
# with a second compiler, and clang-format for tools/check-format.sh. With "web": also
# the WebAssembly build and the browser its tests drive (`make web`, `make test`), which
# `make run` does without.
set -euo pipefail
packages=(cmake g++ make pkg-config libpng-dev libsdl2-dev libcairo2-dev libsixel-dev
          libfast-float-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps evilwm tmux
          poppler-utils clang libclang-rt-dev clang-format)
if [ "${1:-}" = "web" ]; then
  packages+=(emscripten node-acorn chromium python3)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}" >/dev/null
