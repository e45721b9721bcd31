/*
 * Turns a display into RGB pixels, and lets waiting snapshots copy the frame before it changes or
 * goes away. Both public renderers first build a table of 16 colours, for the screen or for paper,
 * then share one step that draws text cells or frame indices by mode. Rendering only reads the
 * display.
 */
#include "shared/services/display.h"

#include "shared/services/font_data.h"
#include "shared/services/paper_ink.h"

namespace vsl {

Display::Display() : frame_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0) {
    // Until the palette is changed, each index shows as the colour of its own number.
    for (int i = 0; i < 16; ++i) palette_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
}

// The default viewport is the whole screen; this runs while frame_ still exists to be copied from.
Display::~Display() { takeWaitingSnapshots(Viewport{}); }

// Entries leave the list once copied or no longer held; those outside the rectangle wait for a
// later write.
void Display::takeWaitingSnapshots(const Viewport& within) const {
    std::erase_if(waitingSnapshots_, [&](const std::weak_ptr<FrameSnapshot::Shared>& waiting) {
        FrameSnapshot snapshot;
        // Locking keeps the shared state alive until the copy is done.
        snapshot.shared_ = waiting.lock();
        if (!snapshot) return true;  // nobody holds it any more
        if (!snapshot.meets(within)) return false;
        snapshot.take();
        return true;
    });
}

bool Display::stillDrawn(const DrawnText& text) const {
    for (const std::uint32_t at : text.pixels)
        if (frame_[at] != text.colour) return false;
    // A text that lit no pixels passes the loop untested, so it counts as not drawn.
    return !text.pixels.empty();
}

std::uint32_t colourRgb(int colour) {
    // Bit 0 blue, bit 1 green, bit 2 red, bit 3 intensity; brown keeps its green at half.
    colour &= 0x0F;
    if (colour == 6) return 0xAA5500;
    // Colour 12 has bits 8 and 4 set: low is 0x55, high 0xFF, so only red is high and the result
    // is 0xFF5555.
    const std::uint32_t low = (colour & 8) ? 0x55 : 0x00;
    const std::uint32_t high = (colour & 8) ? 0xFF : 0xAA;
    const std::uint32_t red = (colour & 4) ? high : low;
    const std::uint32_t green = (colour & 2) ? high : low;
    const std::uint32_t blue = (colour & 1) ? high : low;
    return (red << 16) | (green << 8) | blue;
}

namespace {

// The cursor shows as an underline in the two bottom rows of its cell.
constexpr int kCursorFirstRow = 12;

using ColourTable = std::array<std::uint32_t, 16>;

void renderText(const Display& display, CursorDrawing cursor, const ColourTable& colours,
                std::vector<std::uint32_t>& out) {
    const int page = display.visiblePage();
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const TextCell& cell = display.cell(page, row, column);
            const Glyph8x14& glyph = glyph8x14Of(cell.character);
            const std::uint32_t fg = colours[cell.foreground & 0x0F];
            const std::uint32_t bg = colours[cell.background & 0x0F];
            const bool cursorHere = cursor == CursorDrawing::Underline && display.cursorVisible() &&
                                    display.cursorRow() == row && display.cursorColumn() == column;
            const int x0 = (column - 1) * kCellWidth;
            const int y0 = (row - 1) * kCellHeight;
            for (int r = 0; r < kCellHeight; ++r) {
                std::uint8_t bits = glyph[static_cast<std::size_t>(r)];
                // Setting all bits paints the row in the cell's foreground colour, whatever the
                // glyph holds there.
                if (cursorHere && r >= kCursorFirstRow) bits = 0xFF;
                // Row 2, column 3 gives x0 = 16 and y0 = 14, so its top line starts at 14 * 640 +
                // 16 = 8976.
                std::uint32_t* line = out.data() + static_cast<std::size_t>(y0 + r) * kScreenWidth + x0;
                for (int c = 0; c < kCellWidth; ++c) line[c] = (bits & (0x80 >> c)) ? fg : bg;
            }
        }
    }
}

std::vector<std::uint32_t> render(const Display& display, CursorDrawing cursor, ColourTable colours) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
    if (display.mode() == ScreenMode::Text) {
        renderText(display, cursor, colours, out);
        return out;
    }
    const std::vector<std::uint8_t>& frame = display.frame();
    // The mask keeps the index inside the 16 entries.
    for (std::size_t i = 0; i < frame.size(); ++i) out[i] = colours[frame[i] & 0x0F];
    return out;
}

// Text mode: each colour number as itself; graphics mode: each colour index as the
// palette shows it.
ColourTable shownColours(const Display& display) {
    ColourTable colours{};
    for (int i = 0; i < 16; ++i)
        colours[static_cast<std::size_t>(i)] =
            colourRgb(display.mode() == ScreenMode::Text ? i : display.paletteEntry(i));
    return colours;
}

}  // namespace

std::vector<std::uint32_t> renderRgb(const Display& display, CursorDrawing cursor) {
    return render(display, cursor, shownColours(display));
}

std::vector<std::uint32_t> renderPaperRgb(const Display& display) {
    ColourTable colours{};
    // Set by index, not by shown colour: index 0 stays white under any palette, while index 3
    // shown as colour 14 prints in the ink of 14.
    colours[0] = kPaperWhite;
    for (int i = 1; i < 16; ++i)
        colours[static_cast<std::size_t>(i)] =
            paperInk(display.mode() == ScreenMode::Text ? i : display.paletteEntry(i));
    return render(display, CursorDrawing::None, colours);
}

}  // namespace vsl
