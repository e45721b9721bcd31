// Turns what the terminal shows into the next grid of cells with as few bytes as it
// can: only the cells that changed are written, the cursor moves only where the next
// change is, and colours are set only when they differ from the last cell written.
#pragma once

#include <optional>
#include <string>

#include "frontends/terminal/terminal_cells.h"

namespace vsl {

struct CursorPlace {
    int row = 0;  // of the grid, from 0
    int column = 0;
    bool operator==(const CursorPlace&) const = default;
};

// The ANSI colour escape of a PC colour: foreground 30-37 and 90-97, background 40-47
// and 100-107 (PC colour 1 is blue, ANSI colour 1 red: the bit order differs).
int ansiForeground(int pcColour);
int ansiBackground(int pcColour);

class TerminalPainter {
public:
    // The bytes that make the terminal show `next` (top-left at the terminal's top-left),
    // the cursor at `cursor`, or hidden when there is none.
    std::string paint(const CellGrid& next, std::optional<CursorPlace> cursor);

    // The terminal's screen is not what was painted (start, resize, an image drawn over
    // it): the next paint clears it and writes every cell.
    void invalidate();

private:
    void moveTo(std::string& out, int row, int column);
    void setColours(std::string& out, const TerminalCell& cell);
    void writeCell(std::string& out, const CellGrid& grid, int row, int column);

    std::optional<CellGrid> shown_;
    int penForeground_ = -1;  // -1: the terminal's own colour, or not known
    int penBackground_ = -1;
    int cursorRow_ = -1;  // where the terminal's cursor stands; -1: not known
    int cursorColumn_ = -1;
    std::optional<bool> cursorShown_;
};

}  // namespace vsl
