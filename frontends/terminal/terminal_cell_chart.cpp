#include "frontends/terminal/terminal_cell_chart.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "frontends/terminal/dot_raster.h"
#include "shared/services/cp437.h"
#include "shared/services/raster.h"

namespace vsl {
namespace {

constexpr int kDotsAcross = 2;
constexpr int kDotsDown = 4;

std::size_t pixelIndex(int x, int y) {
    return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
}

// The pixels of texts that are shown as characters, which the drawings never hold.
std::vector<bool> textPixels(const Display& display) {
    std::vector<bool> text(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, false);
    for (int row = 1; row <= kTextRows; ++row)
        for (int column = 1; column <= kTextColumns; ++column)
            if (textLayerCellShown(display, row, column))
                for (int y = (row - 1) * kCellHeight; y < row * kCellHeight; ++y)
                    for (int x = (column - 1) * kCellWidth; x < column * kCellWidth; ++x) text[pixelIndex(x, y)] = true;
    for (const DrawnText& drawn : display.drawnTexts())
        if (display.stillDrawn(drawn))
            for (const std::uint32_t at : drawn.pixels) text[at] = true;
    return text;
}

// Characters placed on the grid without one ever covering another.
class TextPlacer {
public:
    TextPlacer(CellGrid& grid, std::uint8_t background)
        : grid_(grid), background_(background), taken_(static_cast<std::size_t>(grid.columns() * grid.rows()), false) {}

    // `text` from `column` on `row`, moved left as far as it would run past the right
    // edge; left out when it would cover a character placed before (as the chart leaves
    // out a date label that would run into the one before). Its blanks cover nothing. A
    // text placed `apart` also keeps a blank cell from any other on both sides, so two
    // numbers never read as one.
    void place(const std::string& text, int row, int column, std::uint8_t colour, bool apart) {
        const int length = static_cast<int>(text.size());
        const int start = std::max(0, std::min(column, grid_.columns() - length));
        if (fits(text, row, start, apart)) put(text, row, start, colour);
    }

private:
    std::size_t index(int row, int column) const { return static_cast<std::size_t>(row * grid_.columns() + column); }
    bool taken(int row, int column) const {
        return column >= 0 && column < grid_.columns() && taken_[index(row, column)];
    }
    bool fits(const std::string& text, int row, int start, bool apart) const {
        if (row < 0 || row >= grid_.rows() || start < 0) return false;
        const int length = static_cast<int>(text.size());
        if (apart && (taken(row, start - 1) || taken(row, start + length))) return false;
        for (int i = 0; i < length; ++i) {
            const int column = start + i;
            if (isBlankCharacter(static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]))) continue;
            if (column >= grid_.columns() || taken_[index(row, column)]) return false;
        }
        return true;
    }
    void put(const std::string& text, int row, int start, std::uint8_t colour) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto code = static_cast<std::uint8_t>(text[i]);
            if (isBlankCharacter(code)) continue;
            const int column = start + static_cast<int>(i);
            grid_.at(row, column) = TerminalCell{cp437ToUnicode(code), colour, background_};
            taken_[index(row, column)] = true;
        }
    }

    CellGrid& grid_;
    std::uint8_t background_;
    std::vector<bool> taken_;
};

// The text layer's characters in runs from where their first cell falls (a run never
// meets the next, as the columns only spread apart), then the glyph texts from the cell
// their first character's middle falls in, oldest first: at 80 x 25 the price labels,
// 20 pixels apart, are closer than the 14-pixel rows, and those that would share a row
// with one before are left out, so every label shown stands in its own row.
void placeTexts(const Display& display, PictureSize size, CellGrid& grid) {
    TextPlacer placer(grid, display.paletteEntry(0));
    for (int row = 1; row <= kTextRows; ++row) {
        const int bandFirst = (row - 1) * size.rows / kTextRows;
        const int bandLast = row * size.rows / kTextRows;
        const int textRow = bandFirst + (bandLast - bandFirst - 1) / 2;
        for (int column = 1; column <= kTextColumns;) {
            if (!textLayerCellShown(display, row, column)) {
                ++column;
                continue;
            }
            // One colour a run, so a change of colour starts the next; words one blank
            // apart stay together ("Hi = 602.45"), a wider gap starts the next run.
            const std::uint8_t colour = display.graphicsTextCell(row, column).foreground;
            auto continues = [&](int at) {
                return at <= kTextColumns && textLayerCellShown(display, row, at) &&
                       display.graphicsTextCell(row, at).foreground == colour;
            };
            std::string run;
            int end = column;
            for (;;) {
                if (continues(end)) {
                    run += static_cast<char>(display.graphicsTextCell(row, end++).character);
                } else if (continues(end + 1) && isBlankCharacter(display.graphicsTextCell(row, end).character)) {
                    run += ' ';
                    ++end;
                } else {
                    break;
                }
            }
            placer.place(run, textRow, (column - 1) * size.columns / kTextColumns, display.paletteEntry(colour), false);
            column = end;
        }
    }
    for (const DrawnText& text : display.drawnTexts()) {
        if (!display.stillDrawn(text)) continue;
        const int column = std::clamp(text.firstCentre.x * size.columns / kScreenWidth, 0, size.columns - 1);
        const int row = std::clamp(text.firstCentre.y * size.rows / kScreenHeight, 0, size.rows - 1);
        placer.place(text.text, row, column, display.paletteEntry(text.colour), true);
    }
}

}  // namespace

std::vector<bool> pixelsTheDrawingsMiss(const Display& display) {
    const std::vector<std::uint8_t>& frame = display.frame();
    std::vector<std::uint8_t> redrawn(frame.size(), 0);
    std::vector<bool> missed(frame.size(), false);
    for (const DrawingRecord& d : display.drawings()) {
        Raster raster(redrawn, d.clip);
        switch (d.kind) {
            case DrawingKind::Line: raster.line(d.a, d.b, d.colour, d.style); break;
            case DrawingKind::Fill: raster.fillRect(d.a, d.b, d.colour); break;
            case DrawingKind::Unrecorded: {
                // Taken from the frame, so what is drawn over it later is checked as usual.
                const int x1 = std::max({std::min(d.a.x, d.b.x), d.clip.x1, 0});
                const int x2 = std::min({std::max(d.a.x, d.b.x), d.clip.x2, kScreenWidth - 1});
                const int y1 = std::max({std::min(d.a.y, d.b.y), d.clip.y1, 0});
                const int y2 = std::min({std::max(d.a.y, d.b.y), d.clip.y2, kScreenHeight - 1});
                for (int y = y1; y <= y2; ++y)
                    for (int x = x1; x <= x2; ++x) {
                        redrawn[pixelIndex(x, y)] = frame[pixelIndex(x, y)];
                        missed[pixelIndex(x, y)] = true;
                    }
                break;
            }
        }
    }
    const std::vector<bool> text = textPixels(display);
    for (std::size_t at = 0; at < frame.size(); ++at)
        if (!text[at] && redrawn[at] != frame[at]) missed[at] = true;
    return missed;
}

CellGrid cellChart(const Display& display, PictureSize size) {
    assert(size.columns >= kTextColumns && size.rows >= kTextRows);
    const int dotsAcross = size.columns * kDotsAcross, dotsDown = size.rows * kDotsDown;

    // The cells holding a dot of a pixel the drawings miss show the frame instead.
    std::vector<bool> sampled(static_cast<std::size_t>(size.columns * size.rows), false);
    bool anySampled = false;
    const std::vector<bool> missed = pixelsTheDrawingsMiss(display);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (!missed[pixelIndex(x, y)]) continue;
            const int row = dotOf(y, kScreenHeight, dotsDown) / kDotsDown;
            const int column = dotOf(x, kScreenWidth, dotsAcross) / kDotsAcross;
            sampled[static_cast<std::size_t>(row * size.columns + column)] = true;
            anySampled = true;
        }
    }
    std::optional<CellGrid> frameCells;
    if (anySampled) frameCells = sampledPicture(display, size);

    std::uint8_t palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = display.paletteEntry(i);
    const DotPicture dots = rasteriseDrawings(display.drawings(), dotsAcross, dotsDown);
    CellGrid grid(size.columns, size.rows);
    for (int row = 0; row < size.rows; ++row)
        for (int column = 0; column < size.columns; ++column)
            grid.at(row, column) = sampled[static_cast<std::size_t>(row * size.columns + column)]
                                       ? frameCells->at(row, column)
                                       : brailleCell(dots, column * kDotsAcross, row * kDotsDown, palette);
    placeTexts(display, size, grid);
    return grid;
}

}  // namespace vsl
