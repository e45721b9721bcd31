#!/usr/bin/env bash
# Regenerates shared/services/font_data.cpp from Debian's console fonts
# (package console-setup-linux): tools/make-fonts.sh
# The converter is compiled on its own (it needs only the code page 437 table), so the
# fonts can be remade even while the rest of the tree does not build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
fonts=/usr/share/consolefonts
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Uni2 holds nearly the whole PC character set but draws the double box lines single;
# the fonts after it only fill gaps: FullGreek the double lines, the arrows and the
# triangles, Lat15 anything still missing. Five rare signs no VGA font has are drawn by the converter.
for name in Uni2-VGA14 FullGreek-VGA14 Lat15-VGA14 Uni2-VGA8 FullGreek-VGA8 Lat15-VGA8; do
  zcat "$fonts/$name.psf.gz" >"$work/$name.psf"
done

"${CXX:-c++}" -std=c++20 -O1 -I"$root" "$root/tools/font_convert.cpp" \
  "$root/shared/services/cp437.cpp" -o "$work/font_convert"
"$work/font_convert" "$root/shared/services/font_data.cpp" \
  --8x14 "$work/Uni2-VGA14.psf" "$work/FullGreek-VGA14.psf" "$work/Lat15-VGA14.psf" \
  --8x8 "$work/Uni2-VGA8.psf" "$work/FullGreek-VGA8.psf" "$work/Lat15-VGA8.psf"
echo "wrote $root/shared/services/font_data.cpp"
