#!/usr/bin/env bash
# Regenerates the bundled price files sample/GOOG.VSL and sample/MSFT.VSL from the CSV
# files beside them: tools/make-sample.sh
# The converter is compiled on its own from the few files it needs, so the samples can
# be remade even while the rest of the tree does not build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"${CXX:-c++}" -std=c++20 -O1 -ffp-contract=off -I"$root" "$root/tools/csv2vsl.cpp" \
  "$root/shared/price_csv.cpp" "$root/shared/csv_fields.cpp" "$root/shared/csv_values.cpp" \
  "$root/shared/number_text.cpp" "$root/shared/file_text.cpp" "$root/shared/price_file.cpp" "$root/shared/data_file_open.cpp" \
  "$root/shared/atomic_file.cpp" "$root/shared/calendar.cpp" "$root/shared/host_path.cpp" -o "$work/csv2vsl"
"$work/csv2vsl" "$root/sample/goog.csv" "$root/sample/GOOG.VSL"
"$work/csv2vsl" "$root/sample/msft.csv" "$root/sample/MSFT.VSL"
