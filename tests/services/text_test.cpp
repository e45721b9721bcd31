/*
 * Pins down the machine's text output in text and graphics mode: cursor movement, wrapping,
 * scrolling, pages, clearing and the final RGB picture. The fixture starts in text mode; tests
 * print through the machine and read the result from its display, as cells, pixels or rendered
 * colours. Rows and columns count from 1, pixels and pages from 0. In graphics mode a printed
 * character lives twice, as pixels in the frame and as a cell in a text layer, and the tests
 * require both to change together.
 */
#include <gtest/gtest.h>

#include <string>

#include "shared/services/font_data.h"
#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"

namespace vsl {
namespace {

using testing::FakeFrontend;

// Holds a fresh frontend and machine for each test, already in text mode, so that nothing printed
// by one test is seen by another.
class TextTest : public ::testing::Test {
protected:
    TextTest() : machine(frontend) { machine.setTextMode(); }

    // The shown characters of one row, 80 of them.
    std::string row(int r) const {
        std::string text;
        // Reads the visible page, not the one being written. The two differ once setActivePage and
        // setVisiblePage are used apart.
        for (int c = 1; c <= kTextColumns; ++c) text += static_cast<char>(machine.display().shownCell(r, c).character);
        return text;
    }
    std::string rowStart(int r, std::size_t length) const { return row(r).substr(0, length); }
    // Marks rows 1-25 with their own letter in column 1.
    void markRows() {
        for (int r = 1; r <= kTextRows; ++r) {
            machine.locate(r, 1);
            // Row 1 gets A, row 24 gets X and row 25 gets Y, so the letter found in a row later
            // tells which row its contents came from.
            machine.print(std::string(1, static_cast<char>('A' + r - 1)));
        }
    }

    // Must stay above machine: members are constructed in the order they are declared, and the
    // machine is built from the frontend.
    FakeFrontend frontend;
    Machine machine;
};

TEST_F(TextTest, PrintWritesAtTheCursorInTheCurrentColoursAndWrapsAfterColumn80) {
    machine.setColour(14, 1);
    machine.locate(3, 79);
    machine.print("ABC");
    EXPECT_EQ(machine.display().cell(0, 3, 79), (TextCell{'A', 14, 1}));
    EXPECT_EQ(machine.display().cell(0, 3, 80), (TextCell{'B', 14, 1}));
    // From column 79 only two characters fit, so C goes to the next row and leaves the cursor
    // after it, at row 4, column 2.
    EXPECT_EQ(machine.display().cell(0, 4, 1), (TextCell{'C', 14, 1}));
    EXPECT_EQ(machine.cursorRow(), 4);
    EXPECT_EQ(machine.cursorColumn(), 2);
    EXPECT_EQ(machine.characterAt(3, 80), 'B');
}

TEST_F(TextTest, LineEndsMoveDownAndScrollRowsOneToTwentyFourOnly) {
    const struct {
        const char* label;
        int row;
        bool scrolls;
    } cases[] = {{"row 1", 1, false}, {"row 23", 23, false}, {"row 24", 24, true}, {"row 25", 25, true}};
    // Each case starts from a fresh screen, so a scroll in one cannot move the letters of the
    // next.
    for (const auto& c : cases) {
        machine.setTextMode();
        markRows();
        machine.locate(c.row, 5);
        machine.printLine("x");
        EXPECT_EQ(machine.cursorColumn(), 1) << c.label;
        if (!c.scrolls) {
            EXPECT_EQ(machine.cursorRow(), c.row + 1) << c.label;
            EXPECT_EQ(rowStart(1, 1), "A") << c.label;
            continue;
        }
        // The cursor ends on row 24 from either start. A line end on row 25 also scrolls the rows
        // above it and goes back up to row 24, never below the screen.
        EXPECT_EQ(machine.cursorRow(), 24) << c.label;
        EXPECT_EQ(rowStart(1, 1), "B") << c.label;
        // Row 23 now holds what row 24 had: its X, and the printed x in column 5 if that was the
        // row printed on.
        EXPECT_EQ(rowStart(23, 5), c.row == 24 ? "X   x" : "X    ") << c.label;
        EXPECT_EQ(row(24), std::string(80, ' ')) << c.label;
        // Row 25 keeps its place during a scroll, so Y is still there, with the x beside it only
        // when it was printed on that row.
        EXPECT_EQ(rowStart(25, 5), c.row == 25 ? "Y   x" : "Y    ") << c.label;
    }
}

TEST_F(TextTest, WrappingOffRowTwentyFourScrolls) {
    markRows();
    machine.locate(24, 1);
    // The 80 signs fill row 24 without scrolling yet. The n that follows forces the wrap, which
    // moves the signs up to row 23 and puts "next" on the emptied row 24.
    machine.print(std::string(80, '=') + "next");
    EXPECT_EQ(row(23), std::string(80, '='));
    EXPECT_EQ(row(24), "next" + std::string(76, ' '));
    EXPECT_EQ(rowStart(25, 1), "Y");
}

// The wrap is held back when column 80 is filled and carried out only when another character
// arrives. Without that, a full row 25 would scroll the screen, and a full row followed by a line
// end would leave a blank row.
TEST_F(TextTest, AFullRowWrapsOnlyWhenMoreFollows) {
    markRows();
    // Filling row 25 to its last cell does not scroll.
    machine.locate(25, 1);
    machine.print(std::string(80, '#'));
    EXPECT_EQ(row(25), std::string(80, '#'));
    EXPECT_EQ(rowStart(1, 1), "A");
    // A full row ended by a line end moves down one row, not two.
    machine.locate(5, 1);
    machine.printLine(std::string(80, '-'));
    EXPECT_EQ(machine.cursorRow(), 6);
    EXPECT_EQ(machine.cursorColumn(), 1);
    // A move of the cursor cancels the pending wrap.
    machine.locate(7, 71);
    // Ten characters from column 71 end exactly at column 80 and leave a wrap pending. The locate
    // that follows must drop it, or z would not land on row 9.
    machine.print("0123456789");
    machine.locate(9, 1);
    machine.print("z");
    EXPECT_EQ(rowStart(8, 1), "H") << "row 8 untouched";
    EXPECT_EQ(rowStart(9, 1), "z");
}

TEST_F(TextTest, ClearScreenFillsTheWrittenPageInTheBackgroundAndHomesTheCursor) {
    machine.print("junk");
    machine.setColour(14, 1);
    machine.locate(10, 10);
    machine.clearScreen();
    // Blank cells take on the colours now set, 14 on 1, rather than the defaults, including the
    // cells where "junk" stood.
    for (int r = 1; r <= kTextRows; ++r)
        for (int c = 1; c <= kTextColumns; ++c) ASSERT_EQ(machine.display().cell(0, r, c), (TextCell{' ', 14, 1}));
    EXPECT_EQ(machine.cursorRow(), 1);
    EXPECT_EQ(machine.cursorColumn(), 1);
}

TEST_F(TextTest, WrittenAndShownPagesAreSeparate) {
    machine.print("zero");
    machine.setActivePage(2);
    machine.locate(1, 1);
    machine.print("two");
    // Printing went to page 2 while page 0 is on show, so the display still gives the old text and
    // characterAt, which reads the written page, gives the new.
    EXPECT_EQ(rowStart(1, 4), "zero");  // page 0 still shown
    EXPECT_EQ(machine.characterAt(1, 1), 't');
    machine.setVisiblePage(2);
    EXPECT_EQ(rowStart(1, 4), "two ");
    machine.setTextMode();
    EXPECT_EQ(machine.display().activePage(), 0);
    EXPECT_EQ(machine.display().visiblePage(), 0);
    // Setting the mode again returns both page numbers to 0 and also resets the first cell on each
    // page, including page 2, which was written to.
    for (int page = 0; page < kTextPages; ++page) EXPECT_EQ(machine.display().cell(page, 1, 1), TextCell{}) << page;
}

TEST_F(TextTest, GraphicsModePaintsWholeCellsAndKeepsTheTextLayer) {
    machine.setGraphicsMode();
    machine.box(0, 0, 639, 349, 5, BoxFill::Filled);  // unlit glyph pixels must become 0
    // Selects a viewport and a coordinate window. Text must ignore both: it is placed by row and
    // column and is not clipped to the viewport.
    machine.selectFrame(Frame::of({4, 48, 590, 232}, {0, 0, 567, 250, FrameDirection::Upward}));
    machine.setForeground(14);
    // With cells 8 wide and 14 high, row 18 starts at pixel row 17 * 14 = 238 and column 3 at
    // pixel column 2 * 8 = 16.
    machine.locate(18, 3);  // pixel rows 238-251, outside the selected viewport
    machine.print("A");
    const Glyph8x14& glyph = glyph8x14Of('A');
    for (int r = 0; r < kCellHeight; ++r)
        for (int c = 0; c < kCellWidth; ++c)
            ASSERT_EQ(machine.display().pixel(16 + c, 238 + r),
                      (glyph[static_cast<std::size_t>(r)] & (0x80 >> c)) ? 14 : 0)
                << r << "," << c;
    EXPECT_EQ(machine.display().pixel(15, 238), 5);  // the neighbour cell is untouched
    EXPECT_EQ(machine.display().pixel(24, 238), 5);
    EXPECT_EQ(machine.display().shownCell(18, 3).character, 'A');
    EXPECT_EQ(machine.characterAt(18, 3), 'A');
    EXPECT_EQ(machine.display().graphicsTextCell(18, 3).foreground, 14);

    // Entering graphics mode a second time clears the pixels and the text layer alike.
    machine.setGraphicsMode();
    EXPECT_EQ(machine.display().shownCell(18, 3).character, ' ');
    EXPECT_EQ(machine.display().pixel(16, 238), 0);
}

TEST_F(TextTest, GraphicsModeScrollsPixelsAndTextLayerTogether) {
    machine.setGraphicsMode();
    machine.setForeground(15);
    machine.locate(2, 1);
    machine.print("A");
    machine.locate(25, 1);
    machine.print("Z");
    // A copy taken before the scroll, since the frame itself is about to change. It serves as the
    // expected picture below.
    const std::vector<std::uint8_t> before = machine.display().frame();
    machine.locate(24, 1);
    machine.printLine();
    EXPECT_EQ(machine.characterAt(1, 1), 'A');
    EXPECT_EQ(machine.characterAt(2, 1), ' ');
    EXPECT_EQ(machine.characterAt(25, 1), 'Z');
    for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x) {
            // The first cell of row 1 must now show what was 14 pixel rows lower, the old row 2.
            EXPECT_EQ(machine.display().pixel(x, y),
                      before[static_cast<std::size_t>(y + kCellHeight) * kScreenWidth + x]);
            // Row 25 starts at pixel row 24 * 14 = 336 and must equal its old self, as it takes no
            // part in the scroll.
            EXPECT_EQ(machine.display().pixel(x, 24 * kCellHeight + y),
                      before[static_cast<std::size_t>(24 * kCellHeight + y) * kScreenWidth + x]);
            // Row 24, from pixel row 322, is the one freed by the scroll and must be blank.
            EXPECT_EQ(machine.display().pixel(x, 23 * kCellHeight + y), 0);
        }
}

TEST_F(TextTest, GraphicsClearScreenBlanksFrameAndTextLayer) {
    machine.setGraphicsMode();
    machine.locate(5, 5);
    machine.print("hello");
    // The small frame selected here must not limit the clearing, which covers the full screen and
    // the text layer.
    machine.selectFrame(Frame{{0, 0, 10, 10}, std::nullopt});
    machine.clearScreen();
    EXPECT_EQ(machine.characterAt(5, 5), ' ');
    for (std::uint8_t p : machine.display().frame()) ASSERT_EQ(p, 0);
    EXPECT_EQ(machine.cursorRow(), 1);
}

// The revision number is how a change to the display can be noticed without comparing its
// contents. A change that failed to move it could go undrawn.
TEST_F(TextTest, EveryChangeMovesTheRevision) {
    auto revision = machine.display().revision();
    // Stores the new revision as it compares, so each check covers only the calls made since the
    // one before.
    const auto moved = [&] {
        const bool changed = machine.display().revision() != revision;
        revision = machine.display().revision();
        return changed;
    };
    machine.print("a");
    EXPECT_TRUE(moved());
    machine.locate(2, 2);
    EXPECT_TRUE(moved());
    machine.setCursorVisible(true);
    EXPECT_TRUE(moved());
    machine.clearScreen();
    EXPECT_TRUE(moved());
    machine.setGraphicsMode();
    EXPECT_TRUE(moved());
    machine.line(0, 0, 5, 5, 3);
    EXPECT_TRUE(moved());
    machine.setPaletteEntry(0, 1);
    EXPECT_TRUE(moved());
}

TEST_F(TextTest, RenderShowsCellsCursorAndColours) {
    // Foreground 4 is 0xAA0000 and background 9 is 0x5555FF. Background 9 shows that the bright
    // colours are usable behind text.
    machine.setColour(4, 9);
    machine.print(std::string(1, static_cast<char>(219)));  // full block
    machine.print(" ");
    machine.locate(1, 2);
    machine.setCursorVisible(true);
    const auto rgb = renderRgb(machine.display(), CursorDrawing::Underline);
    // Pixels are indexed as y * kScreenWidth + x. The first cell spans x 0 to 7 and y 0 to 13, so
    // this and the next check are its opposite corners.
    EXPECT_EQ(rgb[0], 0xAA0000u);  // block: foreground everywhere
    EXPECT_EQ(rgb[13 * kScreenWidth + 7], 0xAA0000u);
    EXPECT_EQ(rgb[8], 0x5555FFu);                      // blank: bright background, nothing blinks
    EXPECT_EQ(rgb[12 * kScreenWidth + 8], 0xAA0000u);  // cursor underline, rows 12-13
    EXPECT_EQ(rgb[13 * kScreenWidth + 15], 0xAA0000u);
    EXPECT_EQ(rgb[11 * kScreenWidth + 8], 0x5555FFu);
    // Pixel row 14 is the top of text row 2, where nothing was printed, so the cursor must not
    // reach into it.
    EXPECT_EQ(rgb[14 * kScreenWidth + 8], 0x000000u);
    // Without the cursor asked for (a frontend that blinks it), the cell is plain.
    EXPECT_EQ(renderRgb(machine.display())[12 * kScreenWidth + 8], 0x5555FFu);
}

// Bits 0, 1 and 2 of the number add 0xAA of blue, green and red, and bit 3 adds 0x55 to all three:
// 9 gives 0x5555FF. Number 6 is the exception, brown 0xAA5500 instead of 0xAAAA00.
TEST(Colours, StandardSixteen) {
    const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(colourRgb(i), expected[i]) << i;
}

}  // namespace
}  // namespace vsl
