#!/usr/bin/env bash
# `make run`: the chart program on the bundled sample data, in a working folder of its
# own (build/run) so the repository's files stay as they are.
set -euo pipefail
build="${1:-build/release}"
top="$(cd "$(dirname "$0")/.." && pwd)"
run="$top/build/run"
mkdir -p "$run/DATA"
cp -n "$top"/sample/*.VSL "$run/DATA/" 2>/dev/null || true
if [ ! -f "$run/vistrel.cfg" ]; then
  printf '15,1,0,"DATA\\","GOOG","","",".VSL",1\r\n' > "$run/vistrel.cfg"
fi
cd "$run"
unset VISTREL
exec "$top/$build/vistrel" "${@:2}"
