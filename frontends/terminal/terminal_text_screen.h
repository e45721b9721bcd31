// Text mode on a terminal: the page shown, cell for cell, code page 437 as Unicode.
#pragma once

#include <optional>

#include "frontends/terminal/terminal_cells.h"
#include "frontends/terminal/terminal_painter.h"
#include "shared/services/display.h"

namespace vsl {

// The 80 x 25 cells of the page the display shows.
CellGrid textScreenCells(const Display& display);

// Where the terminal's cursor goes: where the program put it, when it shows one.
std::optional<CursorPlace> textScreenCursor(const Display& display);

}  // namespace vsl
