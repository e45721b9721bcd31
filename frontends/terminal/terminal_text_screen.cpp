/*
 * Copies the display's visible page into a grid of Unicode cells and places the cursor on it,
 * turning the display's 1-based positions into 0-based ones.
 */
#include "frontends/terminal/terminal_text_screen.h"

#include "shared/services/cp437.h"

namespace vsl {

CellGrid textScreenCells(const Display& display) {
    CellGrid grid(kTextColumns, kTextRows);
    const int page = display.visiblePage();
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const TextCell& cell = display.cell(page, row, column);
            // Row 25, column 80 of the display lands at (24, 79) of the grid.
            grid.at(row - 1, column - 1) =
                TerminalCell{cp437ToUnicode(cell.character), cell.foreground, cell.background};
        }
    }
    return grid;
}

std::optional<CursorPlace> textScreenCursor(const Display& display) {
    if (display.mode() != ScreenMode::Text || !display.cursorVisible()) return std::nullopt;
    const int row = display.cursorRow();
    const int column = display.cursorColumn();
    // A cursor position off the screen gives no cursor, so a returned place lies inside the grid.
    if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) return std::nullopt;
    return CursorPlace{row - 1, column - 1};
}

}  // namespace vsl
