// Text at a place on the text screen, the way every screen of both programs writes it:
// the cursor moved, then the text printed from there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/services/machine.h"

namespace vsl {

// From (row, column) on; text past the last column runs on as the screen's print does.
inline void printAt(Machine& machine, int row, int column, std::string_view text) {
    machine.locate(row, column);
    machine.print(text);
}

// From (row, column), cut at the end of the row.
inline void printWithinRowAt(Machine& machine, int row, int column, std::string_view text) {
    machine.locate(row, column);
    machine.printWithinRow(text);
}

// A whole 80-column row of a full-screen box: its left corner or border, the fill, its
// right one (code page 437 codes: 201, 205, 187 for the top, 186, ' ', 186 for a side).
inline std::string boxRow(std::uint8_t left, std::uint8_t fill, std::uint8_t right) {
    std::string row(80, static_cast<char>(fill));
    row.front() = static_cast<char>(left);
    row.back() = static_cast<char>(right);
    return row;
}

// The double-lined box of a full-screen listing: its top on row 1, the title row 2, the
// rule under the title on row 3, the sides down to `lastRow`, which holds its bottom.
inline void drawListingBox(Machine& machine, int lastRow) {
    printAt(machine, 1, 1, boxRow(201, 205, 187));
    printAt(machine, 2, 1, boxRow(186, ' ', 186));
    printAt(machine, 3, 1, boxRow(204, 205, 185));
    for (int row = 4; row < lastRow; ++row) printAt(machine, row, 1, boxRow(186, ' ', 186));
    printAt(machine, lastRow, 1, boxRow(200, 205, 188));
}

// Blanks over the first `width` columns of a row (79, the whole prompt row, by default).
inline void clearRow(Machine& machine, int row, int width = 79) {
    printAt(machine, row, 1, std::string(static_cast<std::size_t>(width), ' '));
}

}  // namespace vsl
