/*
 * Turns the graphics screen into a grid of terminal cells: half blocks for the picture, real
 * characters for text that is still visible. That text is found first and blanked in a copy of the
 * frame, the copy is sampled at two colours to a cell, and the characters are written over the
 * result. blockPicture takes all these steps; sampledPicture stops before the characters. The
 * display is only read, and both need a grid at least as large as the text screen.
 */
#include "frontends/terminal/terminal_block_picture.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "frontends/terminal/frame_sampling.h"
#include "shared/services/cp437.h"
#include "shared/services/font_data.h"

namespace vsl {
namespace {

// The foreground colours the top half and the background the bottom, giving two picture rows to a
// terminal row.
constexpr char32_t kUpperHalfBlock = U'\u2580';

// The cells of the text layer that show as characters, row by row from row 1.
using TextMask = std::array<bool, kTextRows * kTextColumns>;

std::size_t maskIndex(int row, int column) { return static_cast<std::size_t>((row - 1) * kTextColumns + column - 1); }

TextMask shownText(const Display& display) {
    TextMask mask{};
    for (int row = 1; row <= kTextRows; ++row)
        for (int column = 1; column <= kTextColumns; ++column)
            mask[maskIndex(row, column)] = textLayerCellShown(display, row, column);
    return mask;
}

// The glyph texts still on the screen, oldest first.
std::vector<const DrawnText*> shownDrawnTexts(const Display& display) {
    // Pointers to the display's own records, for use only while the display stays unchanged.
    std::vector<const DrawnText*> shown;
    for (const DrawnText& text : display.drawnTexts())
        if (display.stillDrawn(text)) shown.push_back(&text);
    return shown;
}

// The frame without the characters shown as such: when cells and text cells do not line
// up, the letters' pixels would otherwise smear into the picture cells beside them.
std::vector<std::uint8_t> frameWithoutText(const Display& display, const TextMask& mask,
                                           const std::vector<const DrawnText*>& drawnTexts) {
    std::vector<std::uint8_t> frame = display.frame();
    for (const DrawnText* text : drawnTexts)
        for (const std::uint32_t at : text->pixels) frame[at] = 0;
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            // A shown cell matched its glyph in every pixel, with 0 around the strokes, so
            // clearing the whole cell loses nothing but the letter.
            if (!mask[maskIndex(row, column)]) continue;
            for (int r = 0; r < kCellHeight; ++r) {
                const auto at = static_cast<std::ptrdiff_t>(((row - 1) * kCellHeight + r) * kScreenWidth +
                                                            (column - 1) * kCellWidth);
                std::fill(frame.begin() + at, frame.begin() + at + kCellWidth, std::uint8_t{0});
            }
        }
    }
    return frame;
}

void drawTextRuns(const Display& display, const TextMask& mask, PictureSize size, CellGrid& grid) {
    const std::uint8_t background = display.paletteEntry(0);
    for (int row = 1; row <= kTextRows; ++row) {
        // Each band ends where the next begins, and with at least kTextRows rows none is empty.
        const int bandFirst = (row - 1) * size.rows / kTextRows;
        const int bandLast = row * size.rows / kTextRows;
        // The middle row, or the upper of the two middle ones: a band of 4 rows from 8 puts its
        // text on row 9.
        const int textRow = bandFirst + (bandLast - bandFirst - 1) / 2;
        for (int column = 1; column <= kTextColumns;) {
            if (!mask[maskIndex(row, column)]) {
                ++column;
                continue;
            }
            int end = column;
            while (end <= kTextColumns && mask[maskIndex(row, end)]) ++end;
            // The run is scaled as a whole and its characters stay side by side from its left
            // edge, so words are not pulled apart on a wide terminal; the cells left over stay
            // blank.
            const int spanFirst = (column - 1) * size.columns / kTextColumns;
            const int spanLast = (end - 1) * size.columns / kTextColumns;
            for (int y = bandFirst; y < bandLast; ++y)
                for (int x = spanFirst; x < spanLast; ++x) grid.at(y, x) = TerminalCell{U' ', background, background};
            for (int c = column; c < end; ++c) {
                const TextCell& cell = display.graphicsTextCell(row, c);
                const int x = spanFirst + (c - column);
                if (x < spanLast)
                    grid.at(textRow, x) =
                        TerminalCell{cp437ToUnicode(cell.character), display.paletteEntry(cell.foreground), background};
            }
            column = end;
        }
    }
}

// Each glyph text as characters side by side from the cell its first character's middle
// falls in, cut at the picture's right edge; its blanks leave the picture as it is.
void drawGlyphTexts(const Display& display, const std::vector<const DrawnText*>& texts, PictureSize size,
                    CellGrid& grid) {
    const std::uint8_t background = display.paletteEntry(0);
    for (const DrawnText* text : texts) {
        // Clamped because a centre off the screen would give a row outside the grid; columns are
        // tested one by one below instead.
        const int row = std::clamp(text->firstCentre.y * size.rows / kScreenHeight, 0, size.rows - 1);
        const int first = text->firstCentre.x * size.columns / kScreenWidth;
        for (std::size_t i = 0; i < text->text.size(); ++i) {
            const int column = first + static_cast<int>(i);
            const auto code = static_cast<std::uint8_t>(text->text[i]);
            if (column < 0 || column >= size.columns || isBlankCharacter(code)) continue;
            grid.at(row, column) = TerminalCell{cp437ToUnicode(code), display.paletteEntry(text->colour), background};
        }
    }
}

}  // namespace

// Codes 0 and 255 have empty glyphs in code page 437, so they show nothing, like a space.
bool isBlankCharacter(std::uint8_t code) { return code == ' ' || code == 0 || code == 255; }

// Compares the cell's glyph with the frame pixel by pixel, strokes in the foreground colour and 0
// elsewhere. One pixel drawn over the letter in another colour is enough for the cell to count as
// picture.
bool textLayerCellShown(const Display& display, int row, int column) {
    const TextCell& cell = display.graphicsTextCell(row, column);
    if (isBlankCharacter(cell.character)) return false;
    const Glyph8x14& glyph = glyph8x14Of(cell.character);
    const std::vector<std::uint8_t>& frame = display.frame();
    const int x0 = (column - 1) * kCellWidth;
    const int y0 = (row - 1) * kCellHeight;
    for (int r = 0; r < kCellHeight; ++r) {
        const std::uint8_t* line = frame.data() + static_cast<std::size_t>(y0 + r) * kScreenWidth + x0;
        const std::uint8_t bits = glyph[static_cast<std::size_t>(r)];
        for (int c = 0; c < kCellWidth; ++c)
            if (line[c] != ((bits & (0x80 >> c)) ? cell.foreground : 0)) return false;
    }
    return true;
}

PictureSize blockPictureSize(int terminalColumns, int terminalRows) {
    assert(terminalColumns >= kTextColumns && terminalRows >= kTextRows);
    // Every cell of the terminal: a chart is read by its bars, not by its shape, and a
    // larger terminal should show them larger.
    return {terminalColumns, terminalRows};
}

namespace {

CellGrid halfBlocks(const Display& display, PictureSize size, const std::vector<std::uint8_t>& frame) {
    std::array<std::uint8_t, 16> shown{};
    for (int i = 0; i < 16; ++i) shown[static_cast<std::size_t>(i)] = display.paletteEntry(i);
    CellGrid grid(size.columns, size.rows);
    const int halfRows = size.rows * 2;
    for (int row = 0; row < size.rows; ++row) {
        // Two spans to a terminal row: 50 rows make 100 halves of 3 or 4 of the 350 lines.
        const Span top = spanOf(row * 2, halfRows, kScreenHeight);
        const Span bottom = spanOf(row * 2 + 1, halfRows, kScreenHeight);
        for (int column = 0; column < size.columns; ++column) {
            const Span xs = spanOf(column, size.columns, kScreenWidth);
            const std::uint8_t upper = shown[mainColour(frame, xs, top)];
            const std::uint8_t lower = shown[mainColour(frame, xs, bottom)];
            // Compared after the palette, so two indices shown in the same colour make a plain
            // blank.
            grid.at(row, column) =
                upper == lower ? TerminalCell{U' ', upper, upper} : TerminalCell{kUpperHalfBlock, upper, lower};
        }
    }
    return grid;
}

}  // namespace

CellGrid sampledPicture(const Display& display, PictureSize size) {
    assert(size.columns >= kTextColumns && size.rows >= kTextRows);
    // The letters are blanked and not put back, so the grid holds picture only.
    return halfBlocks(display, size, frameWithoutText(display, shownText(display), shownDrawnTexts(display)));
}

CellGrid blockPicture(const Display& display, PictureSize size) {
    assert(size.columns >= kTextColumns && size.rows >= kTextRows);
    const TextMask text = shownText(display);
    const std::vector<const DrawnText*> drawnTexts = shownDrawnTexts(display);
    CellGrid grid = halfBlocks(display, size, frameWithoutText(display, text, drawnTexts));
    drawGlyphTexts(display, drawnTexts, size, grid);
    // Last, so a run of the text layer, which also blanks its band, wins over a glyph text in the
    // same cells.
    drawTextRuns(display, text, size, grid);
    return grid;
}

}  // namespace vsl
