// Graphics mode on a terminal without images, drawn for its cells: the lines, boxes and
// points the screen was drawn with (Display::drawings) drawn again in braille, 2 x 4 dots
// a cell over the whole terminal, and the texts as characters. Wherever those drawings do
// not give the frame's pixels (a block put back, xor, anything unrecorded) the cell shows
// the frame sampled in half blocks instead, so the picture is never wrong, only coarser.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/terminal/terminal_block_picture.h"
#include "frontends/terminal/terminal_cells.h"
#include "shared/services/display.h"

namespace vsl {

// The picture at `size` (at least 80 x 25, as blockPictureSize gives it).
CellGrid cellChart(const Display& display, PictureSize size);

// The frame pixels (y * 640 + x) that the drawings, drawn again in order on a blank frame,
// do not give: those a text shown as characters covers are left out, those in an
// unrecorded rectangle are in.
std::vector<bool> pixelsTheDrawingsMiss(const Display& display);

}  // namespace vsl
