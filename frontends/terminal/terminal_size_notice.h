// What a terminal too small for the 80 x 25 screen shows instead of a broken picture.
#pragma once

#include <string>

#include "frontends/terminal/terminal_cells.h"

namespace vsl {

// Whether a terminal of this size holds the whole text screen.
bool holdsTextScreen(int columns, int rows);

// The whole terminal: a message saying its size and the size needed, wrapped at word
// ends to the terminal's width and cut at its last row.
CellGrid terminalSizeNotice(const std::string& programName, int columns, int rows);

}  // namespace vsl
