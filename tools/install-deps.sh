#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and `make run` need, when missing.
# With "web": also the WebAssembly build and the browser its tests drive (`make web`,
# `make test`), which `make run` does without. With "fuzz": also clang and its libFuzzer
# (`make fuzz`).
set -euo pipefail
packages=(cmake g++ make pkg-config libpng-dev libsdl2-dev libcairo2-dev libsixel-dev
          libfast-float-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps evilwm tmux poppler-utils)
if [ "${1:-}" = "web" ]; then
  packages+=(emscripten node-acorn chromium python3)
fi
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-dev)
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
