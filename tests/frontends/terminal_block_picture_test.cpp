#include "frontends/terminal/terminal_block_picture.h"

#include <gtest/gtest.h>

#include "frontends/terminal/terminal_size_notice.h"
#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"

namespace vsl {
namespace {

constexpr char32_t kUpperHalf = U'\u2580';

struct GraphicsScreen {
    testing::FakeFrontend frontend;
    Machine machine{frontend};
    GraphicsScreen() { machine.setGraphicsMode(); }

    void verticalLine(int x, int y1, int y2, int colour) {
        for (int y = y1; y <= y2; ++y) machine.plotPixel(x, y, colour);
    }
    void horizontalLine(int y, int x1, int x2, int colour) {
        for (int x = x1; x <= x2; ++x) machine.plotPixel(x, y, colour);
    }
    void printAt(int row, int column, int colour, const char* text) {
        machine.locate(row, column);
        machine.setForeground(colour);
        machine.print(text);
    }
    CellGrid picture(PictureSize size = {80, 25}) const { return blockPicture(machine.display(), size); }
};

std::string rowText(const CellGrid& grid, int row, int column, int width) {
    std::string text;
    for (int c = column; c < column + width; ++c) {
        const char32_t point = grid.at(row, c).codePoint;
        text += point < 0x80 ? static_cast<char>(point) : '#';
    }
    return text;
}

TEST(TerminalBlockPicture, ItFillsTheWholeTerminal) {
    struct Case {
        int columns, rows;
    };
    for (const Case& c : {Case{80, 25}, Case{200, 50}, Case{100, 30}, Case{90, 100}})
        EXPECT_EQ(blockPictureSize(c.columns, c.rows), (PictureSize{c.columns, c.rows}))
            << c.columns << " x " << c.rows;
}

TEST(TerminalBlockPicture, HalfCellsTakeTheColourOfWhatIsDrawnInThem) {
    GraphicsScreen screen;
    screen.verticalLine(100, 0, 349, 14);       // one pixel wide, in the cells of column 12
    screen.horizontalLine(10, 320, 327, 12);    // the lower half of row 0, column 40
    screen.horizontalLine(3, 640 - 8, 639, 9);  // the upper half of row 0, column 79
    const CellGrid grid = screen.picture();
    for (int row = 0; row < 25; ++row) {
        EXPECT_EQ(grid.at(row, 12), (TerminalCell{U' ', 14, 14})) << row;
        EXPECT_EQ(grid.at(row, 11), (TerminalCell{U' ', 0, 0})) << row;
        EXPECT_EQ(grid.at(row, 13), (TerminalCell{U' ', 0, 0})) << row;
    }
    EXPECT_EQ(grid.at(0, 40), (TerminalCell{kUpperHalf, 0, 12}));
    EXPECT_EQ(grid.at(0, 79), (TerminalCell{kUpperHalf, 9, 0}));
    EXPECT_EQ(grid.at(1, 40), (TerminalCell{U' ', 0, 0}));
}

TEST(TerminalBlockPicture, TheMostCommonColourWinsAndColourZeroGoesThroughThePalette) {
    GraphicsScreen screen;
    // Row 0's upper half of column 0 covers pixels 0-7 x 0-6: five of colour 2, four of 4.
    screen.horizontalLine(0, 0, 4, 2);
    screen.horizontalLine(4, 5, 7, 4);
    screen.machine.plotPixel(5, 5, 4);
    screen.machine.setPaletteEntry(0, 1);  // colour 0 shows as blue
    screen.machine.setPaletteEntry(2, 10);
    // A lone dot (the chart grid is made of them) would fill a whole 8 x 7 half cell; in
    // the 2 x 2 half cells of a very large terminal it shows.
    screen.machine.plotPixel(300, 300, 4);
    const CellGrid grid = screen.picture();
    EXPECT_EQ(grid.at(0, 0), (TerminalCell{kUpperHalf, 10, 1}));
    EXPECT_EQ(grid.at(5, 5), (TerminalCell{U' ', 1, 1}));
    EXPECT_EQ(grid.at(300 / 14, 300 / 8), (TerminalCell{U' ', 1, 1}));
    EXPECT_EQ(screen.picture({320, 100}).at(85, 150), (TerminalCell{kUpperHalf, 1, 4}));
}

TEST(TerminalBlockPicture, PrintedCharactersShowAsCharactersWhileTheirPixelsStand) {
    GraphicsScreen screen;
    screen.verticalLine(4, 0, 349, 13);  // under the first letter of row 1
    screen.printAt(1, 1, 15, "GOOG Daily");
    screen.printAt(12, 70, 11, "123.5");
    screen.printAt(20, 10, 14, "X");
    screen.verticalLine(9 * 8 + 3, 19 * 14, 20 * 14 - 1, 4);  // a line drawn through the "X" since

    const CellGrid grid = screen.picture();
    EXPECT_EQ(rowText(grid, 0, 0, 12), "GOOG Daily  ");
    EXPECT_EQ(grid.at(0, 0), (TerminalCell{U'G', 15, 0}));
    EXPECT_EQ(grid.at(0, 4), (TerminalCell{U' ', 0, 0}));  // a printed blank is picture, here black
    EXPECT_EQ(rowText(grid, 11, 69, 5), "123.5");
    EXPECT_EQ(grid.at(11, 69).foreground, 11);
    EXPECT_NE(grid.at(19, 9).codePoint, U'X');               // drawn over: the picture shows there
    EXPECT_EQ(grid.at(1, 0), (TerminalCell{U' ', 13, 13}));  // the line goes on under row 1

    screen.machine.clearViewport();
    EXPECT_EQ(rowText(screen.picture(), 0, 0, 4), "    ");  // text that is gone is not shown
}

TEST(TerminalBlockPicture, OnALargerTerminalTextRunsStartWhereTheirFirstCellFalls) {
    GraphicsScreen screen;
    screen.printAt(1, 41, 15, "Jan");
    screen.printAt(25, 1, 7, "F1");
    // 160 x 50: each text cell is 2 x 2 character cells; the text sits on a band's upper row.
    const CellGrid grid = screen.picture({160, 50});
    EXPECT_EQ(rowText(grid, 0, 80, 6), "Jan   ");
    EXPECT_EQ(rowText(grid, 1, 80, 6), "      ");
    EXPECT_EQ(grid.at(1, 81), (TerminalCell{U' ', 0, 0}));
    EXPECT_EQ(rowText(grid, 48, 0, 4), "F1  ");
}

TEST(TerminalBlockPicture, LettersDoNotSmearIntoCellsThatDoNotLineUpWithThem) {
    GraphicsScreen screen;
    screen.printAt(1, 1, 15, "Tech  Sup/Res  Vol");
    screen.printAt(3, 1, 14, "GOOG  03/13/08");
    // 106 x 40: neither the columns nor the rows of the picture meet the text cells' edges.
    const CellGrid grid = screen.picture({106, 40});
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 30; ++column) {
            const TerminalCell& cell = grid.at(row, column);
            EXPECT_NE(cell.codePoint, kUpperHalf) << row << ", " << column;
            if (cell.codePoint == U' ') {
                EXPECT_EQ(cell.background, 0) << row << ", " << column;
            }
        }
    }
    // Each word starts where its first text cell falls, so gaps may grow by a cell.
    EXPECT_EQ(rowText(grid, 0, 0, 10), "Tech   Sup");
    EXPECT_EQ(rowText(grid, 3, 0, 15), "GOOG   03/13/08");
}

TEST(TerminalBlockPicture, GlyphTextsShowAsCharactersAtTheNearestCell) {
    GraphicsScreen screen;
    // A price label in a downward frame whose world is shifted from the screen, a caption
    // in an upward one, and a text drawn over since.
    screen.machine.selectFrame(Frame::of({0, 28, 639, 216}, {0, 0, 639, 188, FrameDirection::Downward}));
    screen.machine.drawGlyphText("582.5", 595, 100, 4, FrameDirection::Downward);
    screen.machine.selectFrame(Frame::of({0, 230, 639, 349}, {0, 230, 639, 349, FrameDirection::Upward}));
    screen.machine.drawGlyphText("RSI 14", 2, 340, 11, FrameDirection::Upward);
    screen.machine.drawGlyphText("gone", 300, 300, 14, FrameDirection::Upward);
    screen.machine.box(290, 280, 340, 310, 2, BoxFill::Filled);
    screen.machine.selectFrame(Frame::fullScreen());
    screen.machine.drawGlyphText(" 18.2M", 590, 236, 10, FrameDirection::Downward);
    screen.machine.drawGlyphText("1234567", 600, 10, 15, FrameDirection::Downward);

    const struct {
        PictureSize size;
        int labelRow, labelColumn;  // where "582.5" starts
        int captionRow, captionColumn;
        int volumeRow, volumeColumn;
    } cases[] = {
        // The label's first character is centred on (599, 132): cell (9, 74) of 80 x 25;
        // the caption's on (6, 242), the volume label's on (594, 240).
        {{80, 25}, 9, 74, 17, 0, 17, 74},
        {{100, 30}, 11, 93, 20, 0, 20, 92},
        {{133, 50}, 18, 124, 34, 1, 34, 123},
    };
    for (const auto& c : cases) {
        const CellGrid grid = screen.picture(c.size);
        EXPECT_EQ(rowText(grid, c.labelRow, c.labelColumn, 5), "582.5") << c.size.columns;
        EXPECT_EQ(grid.at(c.labelRow, c.labelColumn), (TerminalCell{U'5', 4, 0})) << c.size.columns;
        EXPECT_EQ(rowText(grid, c.captionRow, c.captionColumn, 6), "RSI 14") << c.size.columns;
        EXPECT_EQ(grid.at(c.captionRow, c.captionColumn).foreground, 11) << c.size.columns;
        // Its leading blank leaves the picture as it is.
        EXPECT_EQ(grid.at(c.volumeRow, c.volumeColumn).codePoint, U' ') << c.size.columns;
        EXPECT_EQ(rowText(grid, c.volumeRow, c.volumeColumn + 1, 5), "18.2M") << c.size.columns;
        for (int row = 0; row < c.size.rows; ++row)
            EXPECT_EQ(rowText(grid, row, 0, c.size.columns).find('g'), std::string::npos) << "drawn over: " << row;
    }
    // A text running past the right edge is cut there.
    EXPECT_EQ(rowText(screen.picture(), 1, 75, 5), "12345");
    // Wiped the way the studies wipe a readout, drawn again in colour 0: the picture shows.
    screen.machine.selectFrame(Frame::of({0, 230, 639, 349}, {0, 230, 639, 349, FrameDirection::Upward}));
    screen.machine.drawGlyphText("RSI 14", 2, 340, 0, FrameDirection::Upward);
    EXPECT_EQ(rowText(screen.picture(), 17, 0, 6), "      ");
    // A new screen forgets the texts.
    screen.machine.clearScreen();
    EXPECT_TRUE(screen.machine.display().drawnTexts().empty());
}

TEST(TerminalBlockPicture, GlyphTextsAreDrawnAsTheyWereAndKeptOnlyWhileOnTheScreen) {
    GraphicsScreen screen;
    screen.machine.selectFrame(Frame::of({10, 20, 209, 119}, {0, 0, 199, 99, FrameDirection::Upward}));
    const float end = screen.machine.drawGlyphText("A1", 5, 50, 13, FrameDirection::Upward);
    EXPECT_EQ(end, 19);
    // "A" of the 8 x 8 font: its pattern row r at world y 50 - r, columns 1-7 of its cell.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 7; ++c) {
            const bool lit = Machine::glyph8x8('A')[static_cast<std::size_t>(r)] & (0x80 >> c);
            EXPECT_EQ(screen.machine.display().pixel(10 + 5 + c + 1, 20 + 99 - 50 + r), lit ? 13 : 0) << r << "," << c;
        }
    // Drawn again in the same place: kept once. Many texts redrawn over one another keep
    // only those still on the screen.
    screen.machine.drawGlyphText("A1", 5, 50, 13, FrameDirection::Upward);
    EXPECT_EQ(screen.machine.display().drawnTexts().size(), 1u);
    for (int k = 0; k < 200; ++k) {
        screen.machine.clearViewport();
        screen.machine.drawGlyphText(std::to_string(k), 5, 50, 13, FrameDirection::Upward);
    }
    EXPECT_LE(screen.machine.display().drawnTexts().size(), 65u);
    EXPECT_EQ(screen.machine.display().drawnTexts().back().text, "199");
}

TEST(TerminalSizeNotice, ATooSmallTerminalIsToldTheSizeItNeeds) {
    EXPECT_TRUE(holdsTextScreen(80, 25));
    EXPECT_FALSE(holdsTextScreen(79, 25));
    EXPECT_FALSE(holdsTextScreen(80, 24));

    const CellGrid grid = terminalSizeNotice("vistrel", 30, 4);
    ASSERT_EQ(grid.columns(), 30);
    ASSERT_EQ(grid.rows(), 4);
    EXPECT_EQ(rowText(grid, 0, 0, 30), "This terminal is 30 x 4;      ");
    EXPECT_EQ(rowText(grid, 1, 0, 30), "vistrel needs at least 80 x   ");
    EXPECT_EQ(rowText(grid, 2, 0, 30), "25. Please make it larger.    ");
    EXPECT_EQ(rowText(grid, 3, 0, 30), std::string(30, ' '));
    // Cut at the last row, and never wider than the terminal.
    const CellGrid tiny = terminalSizeNotice("vistrel", 5, 2);
    EXPECT_EQ(rowText(tiny, 0, 0, 5), "This ");
    EXPECT_EQ(rowText(tiny, 1, 0, 5), "termi");
    EXPECT_EQ(terminalSizeNotice("vistrel", 0, 0).rows(), 0);
}

}  // namespace
}  // namespace vsl
