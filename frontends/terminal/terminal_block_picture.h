// Graphics mode on a terminal without images: the 640 x 350 frame as a picture of
// half-block characters, two picture cells per character cell in the 16 colours, with
// the characters the program printed shown as characters so menus and values stay
// readable.
#pragma once

#include "frontends/terminal/terminal_cells.h"
#include "shared/services/display.h"

namespace vsl {

struct PictureSize {
    int columns = 0;
    int rows = 0;
    bool operator==(const PictureSize&) const = default;
};

// The picture's size on a terminal of at least 80 x 25: the whole terminal, so every text
// cell has a character cell and a larger terminal shows the chart larger.
PictureSize blockPictureSize(int terminalColumns, int terminalRows);

// The picture at `size` (at least 80 x 25). Each half cell takes the colour most of its
// pixels have besides colour 0, so one-pixel bars and lines stay visible. A character of
// the text layer whose pixels are still on the screen shows as that character, runs of
// them side by side from where their first cell falls; so does a glyph text (price and
// volume labels, study captions and readouts), from the cell nearest the middle of its
// first character.
CellGrid blockPicture(const Display& display, PictureSize size);

// The same picture without the texts, their pixels left out of it as well: what the frame
// alone shows where nothing better can be drawn.
CellGrid sampledPicture(const Display& display, PictureSize size);

// Whether a code page 437 character shows nothing (blank, NUL, the non-breaking blank).
bool isBlankCharacter(std::uint8_t code);

// Whether the character the text layer holds at (row, column) is still what its cell's
// pixels show: a line, a box or a cleared viewport drawn over it since means the picture
// shows there instead.
bool textLayerCellShown(const Display& display, int row, int column);

}  // namespace vsl
