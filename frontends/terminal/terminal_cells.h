// What a terminal shows: a grid of character cells, each a Unicode character in one of
// the PC's 16 colours on another. Rows and columns count from 0, as the terminal's
// screen does from its top-left corner.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

namespace vsl {

struct TerminalCell {
    char32_t codePoint = U' ';
    std::uint8_t foreground = 7;  // PC colour numbers 0-15
    std::uint8_t background = 0;
    bool operator==(const TerminalCell&) const = default;
};

class CellGrid {
public:
    CellGrid(int columns, int rows, TerminalCell fill = {})
        : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows), fill) {
        assert(columns >= 0 && rows >= 0);
    }

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    TerminalCell& at(int row, int column) { return cells_[index(row, column)]; }
    const TerminalCell& at(int row, int column) const { return cells_[index(row, column)]; }
    bool operator==(const CellGrid&) const = default;

private:
    std::size_t index(int row, int column) const {
        assert(row >= 0 && row < rows_ && column >= 0 && column < columns_);
        return static_cast<std::size_t>(row * columns_ + column);
    }

    int columns_;
    int rows_;
    std::vector<TerminalCell> cells_;
};

}  // namespace vsl
