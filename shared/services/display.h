// What the screen holds: three text pages of 80 x 25 cells, the 640 x 350 frame of
// colour indices with its palette, the text layer of graphics mode, and the cursor.
// The machine writes it; frontends only read it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shared/services/drawing_record.h"
#include "shared/services/frame_snapshot.h"
#include "shared/services/graphics_types.h"

namespace vsl {

inline constexpr int kTextRows = 25;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextPages = 3;
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;

enum class ScreenMode { Text, Graphics };

struct TextCell {
    std::uint8_t character = ' ';  // code page 437
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool operator==(const TextCell&) const = default;
};

using TextPage = std::array<TextCell, kTextRows * kTextColumns>;

// A text the machine drew as pixels with its glyph text (price labels, study captions,
// readouts), kept beside the pixels: a picture too coarse to show letters 8 pixels high
// shows the characters instead, for as long as those pixels are still on the screen.
struct DrawnText {
    std::string text;  // code page 437, one 7-pixel cell per character
    std::uint8_t colour = 0;
    PixelPoint firstCentre;             // the middle of the first character's cell on the screen
    std::vector<std::uint32_t> pixels;  // the frame pixels its strokes lit (y * 640 + x)
    bool operator==(const DrawnText&) const = default;
};

class Display {
public:
    Display();
    // Snapshots waiting for their copy point at the display, so it stays where it is.
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    ScreenMode mode() const { return mode_; }
    int activePage() const { return activePage_; }
    int visiblePage() const { return visiblePage_; }

    // Rows and columns are 1-based, as the programs address them.
    const TextCell& cell(int page, int row, int column) const {
        return pages_[page][(row - 1) * kTextColumns + (column - 1)];
    }
    // In graphics mode: the characters last printed to each cell of the text layer.
    const TextCell& graphicsTextCell(int row, int column) const {
        return graphicsText_[(row - 1) * kTextColumns + (column - 1)];
    }
    // The cell a text dump shows: the visible page in text mode, the text layer in graphics.
    const TextCell& shownCell(int row, int column) const {
        return mode_ == ScreenMode::Text ? cell(visiblePage_, row, column) : graphicsTextCell(row, column);
    }

    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    bool cursorVisible() const { return cursorVisible_; }

    // Colour index as drawn (0-15) and as the display shows it, through the palette.
    std::uint8_t pixel(int x, int y) const { return frame_[y * kScreenWidth + x]; }
    std::uint8_t shownPixel(int x, int y) const { return palette_[pixel(x, y)]; }
    std::uint8_t paletteEntry(int index) const { return palette_[index]; }
    const std::vector<std::uint8_t>& frame() const { return frame_; }

    // The glyph texts drawn since graphics mode or the screen was last cleared, oldest
    // first; those whose pixels were drawn over since are among them, so ask stillDrawn.
    const std::vector<DrawnText>& drawnTexts() const { return drawnTexts_; }
    // Whether every pixel the text lit still has its colour.
    bool stillDrawn(const DrawnText& text) const;

    // What graphics mode drew since the frame was last cleared, oldest first, in screen
    // pixels: drawn again in that order they give the frame, but for the texts (the text
    // layer's cells and the glyph texts are kept as characters) and the parts marked
    // Unrecorded. Drawings that a later clear covered whole are left out.
    const std::vector<DrawingRecord>& drawings() const { return drawings_; }

    // Moves whenever anything shown may have changed, so frontends redraw only then.
    std::uint64_t revision() const { return revision_; }

private:
    friend class Machine;
    void touch() { ++revision_; }
    // Every write to the frame goes through here, naming the rectangle it may write in
    // (the whole screen by default), so that graphics mode clears the frame only when
    // something has been drawn since it was last cleared, and the snapshots of the frame
    // as it was that the write can reach take their copies first.
    std::vector<std::uint8_t>& drawableFrame(const Viewport& within = {}) {
        if (!waitingSnapshots_.empty()) takeWaitingSnapshots(within);
        frameBlank_ = false;
        return frame_;
    }
    void takeWaitingSnapshots(const Viewport& within) const;
    friend class FrameSnapshot;
    // The whole frame to colour 0, blank again.
    void clearFrame() {
        std::vector<std::uint8_t>& frame = drawableFrame();
        std::fill(frame.begin(), frame.end(), std::uint8_t{0});
        frameBlank_ = true;
    }

    ScreenMode mode_ = ScreenMode::Text;
    int activePage_ = 0;
    int visiblePage_ = 0;
    std::array<TextPage, kTextPages> pages_{};
    TextPage graphicsText_{};
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    bool cursorVisible_ = false;
    std::vector<std::uint8_t> frame_;
    bool frameBlank_ = true;
    mutable std::vector<std::weak_ptr<FrameSnapshot::Shared>> waitingSnapshots_;
    std::vector<DrawnText> drawnTexts_;
    std::vector<DrawingRecord> drawings_;
    std::array<std::uint8_t, 16> palette_{};
    std::uint64_t revision_ = 0;
};

// The standard 16 colours as 0xRRGGBB: 00/55/AA/FF levels, brown AA5500.
std::uint32_t colourRgb(int colour);

// Whether a picture of the display shows the text cursor. A frontend that blinks the
// cursor draws it itself over a picture without it.
enum class CursorDrawing { None, Underline };

// The whole display as the person sees it, 640 x 350 pixels of 0xRRGGBB, row by row:
// text mode drawn with the 8 x 14 font, graphics mode through the palette. The text
// cursor, when shown and asked for, is an underline in the two bottom rows of its cell.
std::vector<std::uint32_t> renderRgb(const Display& display, CursorDrawing cursor = CursorDrawing::None);

// The display as printed on paper: as renderRgb shows it, but the background (colour 0,
// whatever the palette shows it as) is the white of the sheet and every other colour is
// the ink it prints in (paper_ink.h: white black, yellow a dark gold ...), so a chart
// reads as a printed chart and not as a photograph of a screen.
std::vector<std::uint32_t> renderPaperRgb(const Display& display);

}  // namespace vsl
