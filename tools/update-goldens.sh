#!/usr/bin/env bash
# Regenerates the golden pictures of tests/golden/: builds the tests, runs the golden
# checks with VSL_UPDATE_GOLDENS=1 (each missing or changed picture is written as
# NAME-CANDIDATE.png), then moves every candidate into place and lists them. Look at each
# listed picture before committing it (tests/golden/README.md).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build/goldens}"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "$(nproc)" --target vsl_tests >/dev/null
rm -f "$top"/tests/golden/*-CANDIDATE.png "$top"/tests/golden/*-ACTUAL.png
VSL_UPDATE_GOLDENS=1 "$build/tests/vsl_tests" --gtest_filter='*Golden*' >/dev/null
changed=0
for candidate in "$top"/tests/golden/*-CANDIDATE.png; do
  [ -e "$candidate" ] || continue
  golden="${candidate%-CANDIDATE.png}.png"
  mv "$candidate" "$golden"
  echo "updated: ${golden#$top/}"
  changed=1
done
if [ "$changed" = 0 ]; then echo "every golden picture is up to date"; else echo "look at each updated picture before committing it"; fi
