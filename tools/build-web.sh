#!/usr/bin/env bash
# `make web`: both programs built to WebAssembly with Debian's Emscripten into their own
# CMake tree, build/web. The folder to serve is build/web/site.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${1:-$(nproc)}"
tree="$top/build/web"
if ! command -v emcmake >/dev/null; then
  echo "build-web: Emscripten is not installed (tools/install-deps.sh web installs it)" >&2
  exit 1
fi
# Emscripten's JavaScript tools need the parser Debian packages for Node.js, which a
# Node.js from elsewhere does not look for by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
if [ ! -f "$tree/CMakeCache.txt" ]; then
  emcmake cmake -S "$top" -B "$tree" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$tree" -j "$jobs"
site="$tree/site"
echo "build-web: $site (vsl.wasm $(stat -c %s "$site/vsl.wasm") bytes, vsl.js $(stat -c %s "$site/vsl.js") bytes)"
