#include "frontends/terminal/terminal_painter.h"

#include <array>

#include "shared/services/cp437.h"

namespace vsl {
namespace {

// PC colour bits are blue, green, red; ANSI's are red, green, blue.
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// A blank shows its background only, so its foreground never forces a rewrite.
bool looksSame(const TerminalCell& a, const TerminalCell& b) {
    if (a.codePoint != b.codePoint || a.background != b.background) return false;
    return a.codePoint == U' ' || a.foreground == b.foreground;
}

void appendNumber(std::string& out, int number) { out += std::to_string(number); }

}  // namespace

int ansiForeground(int pcColour) {
    pcColour &= 0x0F;
    return (pcColour < 8 ? 30 : 90) + kAnsiOfPc[static_cast<std::size_t>(pcColour & 7)];
}

int ansiBackground(int pcColour) {
    pcColour &= 0x0F;
    return (pcColour < 8 ? 40 : 100) + kAnsiOfPc[static_cast<std::size_t>(pcColour & 7)];
}

void TerminalPainter::invalidate() {
    shown_.reset();
    penForeground_ = -1;
    penBackground_ = -1;
    cursorRow_ = -1;
    cursorColumn_ = -1;
    cursorShown_.reset();
}

void TerminalPainter::moveTo(std::string& out, int row, int column) {
    if (row == cursorRow_ && column == cursorColumn_) return;
    // CUP: cursor to row;column, counted from 1.
    out += "\x1b[";
    appendNumber(out, row + 1);
    out += ';';
    appendNumber(out, column + 1);
    out += 'H';
    cursorRow_ = row;
    cursorColumn_ = column;
}

void TerminalPainter::setColours(std::string& out, const TerminalCell& cell) {
    const bool foreground = cell.codePoint != U' ' && cell.foreground != penForeground_;
    const bool background = cell.background != penBackground_;
    if (!foreground && !background) return;
    // SGR: foreground and background colour, in one sequence when both change.
    out += "\x1b[";
    if (foreground) appendNumber(out, ansiForeground(cell.foreground));
    if (foreground && background) out += ';';
    if (background) appendNumber(out, ansiBackground(cell.background));
    out += 'm';
    if (foreground) penForeground_ = cell.foreground;
    penBackground_ = cell.background;
}

void TerminalPainter::writeCell(std::string& out, const CellGrid& grid, int row, int column) {
    const TerminalCell& cell = grid.at(row, column);
    moveTo(out, row, column);
    setColours(out, cell);
    appendUtf8(out, cell.codePoint);
    // At the grid's right edge the terminal's edge may be too, where the cursor stays put
    // (line wrap is off); the next cell is always reached by a move.
    cursorColumn_ = column + 1 < grid.columns() ? column + 1 : -1;
    if (cursorColumn_ < 0) cursorRow_ = -1;
}

std::string TerminalPainter::paint(const CellGrid& next, std::optional<CursorPlace> cursor) {
    std::string out;
    const bool whole = !shown_ || shown_->columns() != next.columns() || shown_->rows() != next.rows();
    if (whole) {
        // SGR 0 then ED 2: the terminal's own colours, the whole screen cleared.
        out += "\x1b[0m\x1b[2J";
        penForeground_ = -1;
        penBackground_ = -1;
    }
    for (int row = 0; row < next.rows(); ++row)
        for (int column = 0; column < next.columns(); ++column)
            if (whole || !looksSame(shown_->at(row, column), next.at(row, column))) writeCell(out, next, row, column);

    if (cursor) {
        moveTo(out, cursor->row, cursor->column);
        // DECTCEM on: show the cursor.
        if (cursorShown_ != true) out += "\x1b[?25h";
    } else if (cursorShown_ != false) {
        // DECTCEM off: hide the cursor.
        out += "\x1b[?25l";
    }
    cursorShown_ = cursor.has_value();
    shown_ = next;
    return out;
}

}  // namespace vsl
