#!/usr/bin/env bash
# Makes docs/chart.png, the README's picture: the sample's GOOG series charted headless.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build/release}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/DATA"
cp "$top"/sample/*.VSL "$work/DATA/"
printf '15,1,0,"DATA\\","GOOG","","",".VSL",1\r\n' > "$work/vistrel.cfg"
cd "$work"
env -u VISTREL "$build/vistrel" --frontend=headless --keys "x{F10}" --screenshot "$top/docs/chart.png"
echo "wrote docs/chart.png"
