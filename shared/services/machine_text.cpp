// The text screen: pages, cursor, colours, printing and scrolling, and the text layer
// that printing leaves in graphics mode.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "shared/services/font_data.h"
#include "shared/services/machine.h"

namespace vsl {
namespace {

// Rows 1-24 scroll; row 25 stays put and is reached only by moving the cursor there.
constexpr int kLastScrollingRow = 24;

std::size_t indexOf(int row, int column) { return static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1)); }

// A glyph row's eight bits spread to eight bytes, 0xFF where a pixel is lit (the highest
// bit is the leftmost pixel): a row of a cell is then one 8-byte AND and store.
constexpr std::array<std::array<std::uint8_t, kCellWidth>, 256> kLitBytes = [] {
    std::array<std::array<std::uint8_t, kCellWidth>, 256> rows{};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (int c = 0; c < kCellWidth; ++c) rows[bits][static_cast<std::size_t>(c)] = (bits & (0x80u >> c)) ? 0xFF : 0;
    return rows;
}();

}  // namespace

// Blanks every text page, not just the active one, and makes page 0 both active and visible.
// Colours, palette and the graphics frame are left alone.
void Machine::setTextMode() {
    display_.mode_ = ScreenMode::Text;
    for (TextPage& page : display_.pages_) page.fill(TextCell{});
    display_.activePage_ = 0;
    display_.visiblePage_ = 0;
    display_.cursorRow_ = 1;
    display_.cursorColumn_ = 1;
    wrapPending_ = false;
    display_.touch();
}

// Printing goes to the active page while the visible page is chosen separately, so a page can be
// filled before it is shown. What is shown does not change here, hence no touch().
void Machine::setActivePage(int page) {
    assert(page >= 0 && page < kTextPages);
    display_.activePage_ = std::clamp(page, 0, kTextPages - 1);
}

void Machine::setVisiblePage(int page) {
    assert(page >= 0 && page < kTextPages);
    display_.visiblePage_ = std::clamp(page, 0, kTextPages - 1);
    display_.touch();
}

void Machine::locate(int row, int column) {
    assert(row >= 1 && row <= kTextRows && column >= 1 && column <= kTextColumns);
    display_.cursorRow_ = std::clamp(row, 1, kTextRows);
    display_.cursorColumn_ = std::clamp(column, 1, kTextColumns);
    // An explicit move cancels the wrap, or the next character would go to the row below the one
    // asked for.
    wrapPending_ = false;
    display_.touch();
}

void Machine::setCursorVisible(bool visible) {
    display_.cursorVisible_ = visible;
    display_.touch();
}

// Takes effect for cells written afterwards. In graphics mode the background is kept but not used:
// cells there get background 0.
void Machine::setColour(int foreground, int background) {
    setForeground(foreground);
    assert(background >= 0 && background <= 15);
    background_ = background & 0x0F;
}

void Machine::setForeground(int foreground) {
    assert(foreground >= 0 && foreground <= 15);
    foreground_ = foreground & 0x0F;
}

// Graphics mode has a single text layer, so the active page matters only in text mode.
TextCell* Machine::writableCell(int row, int column) {
    if (display_.mode_ == ScreenMode::Graphics) return &display_.graphicsText_[indexOf(row, column)];
    return &display_.pages_[static_cast<std::size_t>(display_.activePage_)][indexOf(row, column)];
}

void Machine::drawCellGlyph(int row, int column, std::uint8_t code) {
    // Text in graphics mode covers its whole cell, whatever the frame selected.
    const Glyph8x14& glyph = glyph8x14Of(code);
    static_assert(kCellWidth == sizeof(std::uint64_t));
    const std::uint64_t lit = static_cast<std::uint64_t>(foreground_ & 0xFF) * 0x0101010101010101u;
    const Viewport cellArea{(column - 1) * kCellWidth, (row - 1) * kCellHeight, column * kCellWidth - 1,
                            row * kCellHeight - 1};
    std::uint8_t* cell = display_.drawableFrame(cellArea).data() +
                         static_cast<std::size_t>(cellArea.y1) * kScreenWidth + static_cast<std::size_t>(cellArea.x1);
    for (int r = 0; r < kCellHeight; ++r) {
        std::uint64_t line = 0;
        std::memcpy(&line, kLitBytes[glyph[static_cast<std::size_t>(r)]].data(), sizeof line);
        line &= lit;
        std::memcpy(cell + static_cast<std::size_t>(r) * kScreenWidth, &line, sizeof line);
    }
    if (!recordsDrawings_) return;
    // The character itself is kept in the text layer; what lay under its cell is gone.
    const PixelPoint first{(column - 1) * kCellWidth, (row - 1) * kCellHeight};
    const PixelPoint last{first.x + kCellWidth - 1, first.y + kCellHeight - 1};
    // A row of characters is one cleared rectangle, not one a character.
    std::vector<DrawingRecord>& drawings = display_.drawings_;
    if (!drawings.empty()) {
        DrawingRecord& before = drawings.back();
        if (before.kind == DrawingKind::Fill && before.colour == 0 && before.a.y == first.y && before.b.y == last.y &&
            before.b.x + 1 == first.x && before.clip.x2 == before.b.x && before.clip.y1 == first.y &&
            before.clip.y2 == last.y) {
            before.b.x = last.x;
            before.clip.x2 = last.x;
            return;
        }
    }
    recordDrawing(DrawingKind::Fill, first, last, 0, 0xFFFF, Viewport{first.x, first.y, last.x, last.y});
}

void Machine::storeCharacter(int row, int column, std::uint8_t code) {
    const bool graphics = display_.mode_ == ScreenMode::Graphics;
    *writableCell(row, column) =
        TextCell{code, static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(graphics ? 0 : background_)};
    if (graphics) drawCellGlyph(row, column, code);
}

void Machine::putCharacter(std::uint8_t code) {
    // A character in column 80 leaves the wrap pending: the next character starts the next
    // row, while a line end (or a move of the cursor) takes its place. So a frame can fill
    // row 25 to its last cell without scrolling, and a full row ended by a line end moves
    // down one row, not two.
    if (wrapPending_) newLine();
    // Read after newLine(), which may have moved the cursor.
    const int row = display_.cursorRow_, column = display_.cursorColumn_;
    storeCharacter(row, column, code);
    if (column < kTextColumns) {
        display_.cursorColumn_ = column + 1;
    } else {
        // The cursor itself stays in column 80 until the wrap is carried out or cancelled.
        wrapPending_ = true;
    }
}

void Machine::newLine() {
    wrapPending_ = false;
    display_.cursorColumn_ = 1;
    if (display_.cursorRow_ < kLastScrollingRow) {
        ++display_.cursorRow_;
        return;
    }
    display_.cursorRow_ = kLastScrollingRow;
    const bool graphics = display_.mode_ == ScreenMode::Graphics;
    TextPage& page =
        graphics ? display_.graphicsText_ : display_.pages_[static_cast<std::size_t>(display_.activePage_)];
    std::copy(page.begin() + kTextColumns, page.begin() + indexOf(kLastScrollingRow + 1, 1), page.begin());
    const TextCell blank{' ', static_cast<std::uint8_t>(foreground_),
                         static_cast<std::uint8_t>(graphics ? 0 : background_)};
    std::fill(page.begin() + indexOf(kLastScrollingRow, 1), page.begin() + indexOf(kLastScrollingRow + 1, 1), blank);
    if (graphics) {
        auto& frame = display_.drawableFrame();
        const auto rowBytes = static_cast<std::ptrdiff_t>(kCellHeight) * kScreenWidth;
        const auto end = frame.begin() + rowBytes * kLastScrollingRow;
        std::copy(frame.begin() + rowBytes, end, frame.begin());
        std::fill(end - rowBytes, end, std::uint8_t{0});
        const PixelPoint last{kScreenWidth - 1, kCellHeight * kLastScrollingRow - 1};
        recordDrawing(DrawingKind::Unrecorded, {0, 0}, last, 0, 0xFFFF, Viewport{0, 0, last.x, last.y});
    }
}

// Each byte is stored as a character; a line-end code in the text does not move to a new row.
void Machine::print(std::string_view text) {
    for (char ch : text) putCharacter(static_cast<std::uint8_t>(ch));
    display_.touch();
}

void Machine::printWithinRow(std::string_view text) {
    for (char ch : text) {
        const int column = display_.cursorColumn_;
        storeCharacter(display_.cursorRow_, column, static_cast<std::uint8_t>(ch));
        // The rest of the text is dropped rather than wrapped: "ABCDE" from column 78 stores A, B
        // and C, and the cursor stays in column 80. This lets row 25 be filled without scrolling.
        if (column == kTextColumns) break;
        display_.cursorColumn_ = column + 1;
    }
    display_.touch();
}

void Machine::printLine(std::string_view text) {
    for (char ch : text) putCharacter(static_cast<std::uint8_t>(ch));
    newLine();
    display_.touch();
}

void Machine::clearScreen() {
    if (display_.mode_ == ScreenMode::Graphics) {
        display_.clearFrame();
        display_.graphicsText_.fill(TextCell{' ', static_cast<std::uint8_t>(foreground_), 0});
        display_.drawnTexts_.clear();
        forgetDrawings();
    } else {
        display_.pages_[static_cast<std::size_t>(display_.activePage_)].fill(
            TextCell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)});
    }
    display_.cursorRow_ = 1;
    display_.cursorColumn_ = 1;
    wrapPending_ = false;
    display_.touch();
}

// Reads the active page, where printing goes, not the visible one.
std::uint8_t Machine::characterAt(int row, int column) const {
    assert(row >= 1 && row <= kTextRows && column >= 1 && column <= kTextColumns);
    if (display_.mode_ == ScreenMode::Graphics) return display_.graphicsTextCell(row, column).character;
    return display_.cell(display_.activePage_, row, column).character;
}

}  // namespace vsl
