#include "frontends/terminal/terminal_cell_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "frontends/terminal/dot_raster.h"
#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"

namespace vsl {
namespace {

constexpr Viewport kScreen{0, 0, 639, 349};

DrawingRecord lineOf(PixelPoint a, PixelPoint b, std::uint8_t colour, std::uint16_t style = 0xFFFF) {
    return DrawingRecord{DrawingKind::Line, a, b, kScreen, colour, style};
}
DrawingRecord fillOf(PixelPoint a, PixelPoint b, std::uint8_t colour) {
    return DrawingRecord{DrawingKind::Fill, a, b, kScreen, colour, 0xFFFF};
}

constexpr std::uint8_t kIdentity[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The braille cells of a row of the 80 x 25 grid (160 x 100 dots), from `column` on.
std::u32string brailleRow(const DotPicture& dots, int row, int column, int count) {
    std::u32string cells;
    for (int c = column; c < column + count; ++c) cells += brailleCell(dots, c * 2, row * 4, kIdentity).codePoint;
    return cells;
}

TEST(DotRaster, DrawingsBecomeBrailleDotsAtTheCellsOwnResolution) {
    // 640 x 350 pixels onto 160 x 100 dots: 4 pixels a dot across, 3.5 down.
    const struct {
        const char* what;
        std::vector<DrawingRecord> drawings;
        int row, column;
        std::u32string cells;
    } cases[] = {
        {"a line down the left edge: the left dots of each cell", {lineOf({0, 0}, {0, 349}, 14)}, 3, 0, U"\u2847"},
        {"one dot to the right", {lineOf({4, 0}, {4, 349}, 14)}, 3, 0, U"\u28B8"},
        {"a line across the top", {lineOf({0, 0}, {639, 0}, 7)}, 0, 0, U"\u2809\u2809\u2809"},
        {"a point", {lineOf({9, 1}, {9, 1}, 7)}, 0, 1, U"\u2801"},
        {"a diagonal over two cells", {lineOf({0, 0}, {15, 13}, 7)}, 0, 0, U"\u2811\u2884"},
        {"a dashed line keeps its gaps",
         {lineOf({0, 0}, {63, 0}, 7, 0xF0F0)},
         0,
         0,
         U"\u2801\u2801\u2801\u2801\u2801\u2801\u2801\u2801"},
        {"a clear takes what it covers",
         {lineOf({0, 0}, {639, 0}, 7), fillOf({8, 0}, {15, 13}, 0)},
         0,
         0,
         U"\u2809 \u2809"},
        {"a filled box", {fillOf({0, 0}, {7, 13}, 2)}, 0, 0, U"\u28FF "},
        {"an unrecorded block draws nothing",
         {DrawingRecord{DrawingKind::Unrecorded, {0, 0}, {100, 100}, kScreen, 0, 0xFFFF}},
         0,
         0,
         U"  "},
        // A bar at x 102 (dot 25) with a tick at 100-101 (dot 25 too) drawn after it: the
        // tick steps into dot 24, on its own side; one at 103-104 into dot 26.
        {"an open tick beside its bar",
         {lineOf({102, 0}, {102, 13}, 14), lineOf({100, 7}, {101, 7}, 14)},
         0,
         12,
         U"\u28BC"},
        {"a close tick beside its bar",
         {lineOf({102, 0}, {102, 13}, 14), lineOf({103, 7}, {104, 7}, 14)},
         0,
         12,
         U"\u28B8\u2804"},
        {"a tick with no line under it stays where it is", {lineOf({100, 7}, {101, 7}, 14)}, 0, 12, U"\u2820"},
        {"a run clipped by its viewport",
         {DrawingRecord{DrawingKind::Line, {0, 0}, {639, 0}, Viewport{8, 0, 15, 349}, 7, 0xFFFF}},
         0,
         0,
         U" \u2809 "},
    };
    for (const auto& c : cases) {
        const DotPicture dots = rasteriseDrawings(c.drawings, 160, 100);
        EXPECT_EQ(brailleRow(dots, c.row, c.column, static_cast<int>(c.cells.size())), c.cells) << c.what;
    }
}

TEST(DotRaster, ACellTakesTheColourMostOfItsDotsHaveThroughThePalette) {
    const std::vector<DrawingRecord> drawings = {lineOf({0, 0}, {0, 13}, 4), lineOf({4, 0}, {4, 6}, 2)};
    const DotPicture dots = rasteriseDrawings(drawings, 160, 100);
    std::uint8_t palette[16];
    std::copy(std::begin(kIdentity), std::end(kIdentity), palette);
    palette[0] = 1;
    palette[4] = 12;
    EXPECT_EQ(brailleCell(dots, 0, 0, palette), (TerminalCell{U'\u285F', 12, 1}));
    EXPECT_EQ(brailleCell(dots, 2, 0, palette), (TerminalCell{U' ', 1, 1}));
}

struct GraphicsScreen {
    testing::FakeFrontend frontend;
    Machine machine{frontend};
    GraphicsScreen() { machine.setGraphicsMode(); }
    int missed() const {
        const std::vector<bool> m = pixelsTheDrawingsMiss(machine.display());
        return static_cast<int>(std::count(m.begin(), m.end(), true));
    }
};

std::string rowText(const CellGrid& grid, int row, int column, int width) {
    std::string text;
    for (int c = column; c < column + width; ++c) {
        const char32_t point = grid.at(row, c).codePoint;
        text += point < 0x80 ? static_cast<char>(point) : '#';
    }
    return text;
}

TEST(DrawingRecords, DrawnAgainTheyGiveTheFrameWhateverWasDrawnHowever) {
    // Lines in any direction and style, boxes, points, clears and wiped texts through
    // frames of every kind, many drawn partly or wholly off their viewports; then texts
    // over them, which are shown as characters and so are no drawings.
    std::mt19937 random(26);
    auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 20; ++round) {
        GraphicsScreen screen;
        auto randomFrame = [&] {
            const int x1 = between(0, 600), y1 = between(0, 320);
            const Viewport v{x1, y1, between(x1, 639), between(y1, 349)};
            screen.machine.selectFrame(
                Frame::of(v, {-50, -50, 700, 400, between(0, 1) ? FrameDirection::Upward : FrameDirection::Downward}));
        };
        const auto at = [&] { return static_cast<float>(between(-100, 800)); };
        for (int step = 0; step < 300; ++step) {
            randomFrame();
            const int colour = between(0, 15);
            switch (between(0, 8)) {
                case 0: screen.machine.clearViewport(); break;
                case 1: screen.machine.box(at(), at(), at(), at(), colour, BoxFill::Filled); break;
                case 2: screen.machine.box(at(), at(), at(), at(), colour, BoxFill::Outline); break;
                case 3: screen.machine.setPoint(at(), at(), colour); break;
                case 4: screen.machine.drawGlyphText("12.5", at(), at(), 0, FrameDirection::Downward); break;
                case 5: screen.machine.plotPixel(between(0, 639), between(0, 349), colour); break;
                default:
                    screen.machine.line(at(), at(), at(), at(), colour,
                                        between(0, 1) ? 0xFFFF : static_cast<std::uint16_t>(between(0, 0xFFFF)));
            }
        }
        // Texts apart from each other: one drawn over another is no longer shown as such.
        screen.machine.selectFrame(Frame::fullScreen());
        for (int step = 0; step < 10; ++step) {
            screen.machine.drawGlyphText("12.5", static_cast<float>(60 * step + between(0, 20)),
                                         static_cast<float>(between(160, 340)), between(1, 15),
                                         FrameDirection::Downward);
            screen.machine.locate(step + 1, between(1, 78));
            screen.machine.setForeground(between(1, 15));
            screen.machine.print("Hi");
        }
        EXPECT_EQ(screen.missed(), 0) << "round " << round;
    }
}

TEST(DrawingRecords, WhatTheyCannotDescribeIsMissedAndAClearForgetsIt) {
    GraphicsScreen screen;
    screen.machine.line(0, 10, 639, 10, 14);
    EXPECT_EQ(screen.missed(), 0);
    // A text drawn over is no longer shown as characters: what is left of it is missed.
    screen.machine.drawGlyphText("8", 300, 200, 14, FrameDirection::Downward);
    screen.machine.line(300, 200, 310, 200, 2);
    EXPECT_GT(screen.missed(), 0);
    screen.machine.box(300, 190, 320, 215, 0, BoxFill::Filled);
    EXPECT_EQ(screen.missed(), 0);
    const PixelBlock block = screen.machine.capture(0, 0, 9, 19);
    screen.machine.put(100, 100, block, PutMode::Xor);
    EXPECT_EQ(screen.missed(), 10 * 20) << "the whole rectangle put back";
    // A clear of a viewport that holds the block whole forgets it; one that does not keeps it.
    screen.machine.selectFrame(Frame::of({100, 100, 104, 119}, {0, 0, 4, 19, FrameDirection::Downward}));
    screen.machine.clearViewport();
    EXPECT_EQ(screen.missed(), 10 * 20) << "a block partly cleared is still missed whole";
    screen.machine.selectFrame(Frame::of({90, 90, 200, 200}, {0, 0, 110, 110, FrameDirection::Downward}));
    screen.machine.clearViewport();
    EXPECT_EQ(screen.missed(), 0);
    // Records covered whole by a clear are dropped, so a chart drawn again and again keeps
    // only what is on the screen.
    for (int k = 0; k < 1000; ++k) {
        screen.machine.line(100, 100, 150, 150, k % 15 + 1);
        screen.machine.clearViewport();
    }
    EXPECT_LE(screen.machine.display().drawings().size(), 4u);
    screen.machine.clearScreen();
    EXPECT_TRUE(screen.machine.display().drawings().empty());
}

TEST(TerminalCellChart, LinesAreBrailleAndWhatTheRecordsMissIsTheSampledFrame) {
    GraphicsScreen screen;
    screen.machine.line(0, 100, 639, 100, 14);
    const PixelBlock block = screen.machine.capture(0, 95, 63, 105);
    screen.machine.put(320, 200, block, PutMode::Replace);
    const CellGrid chart = cellChart(screen.machine.display(), {80, 25});
    const CellGrid sampled = sampledPicture(screen.machine.display(), {80, 25});
    // y 100 is dot 28 (row 7, the top dots of it).
    EXPECT_EQ(chart.at(7, 10), (TerminalCell{U'\u2809', 14, 0}));
    // The block put back (320-383 x 200-210) shows as the frame does.
    for (int column = 40; column < 48; ++column) EXPECT_EQ(chart.at(14, column), sampled.at(14, column)) << column;
    EXPECT_EQ(chart.at(14, 39), (TerminalCell{U' ', 0, 0}));
    EXPECT_EQ(chart.at(14, 48), (TerminalCell{U' ', 0, 0}));
}

TEST(TerminalCellChart, TextsAreCharactersAtTheirPlacesAndNeverCoverEachOther) {
    GraphicsScreen screen;
    screen.machine.selectFrame(Frame::fullScreen());
    screen.machine.box(1, 45, 639, 348, 7, BoxFill::Outline);
    screen.machine.locate(3, 1);
    screen.machine.setForeground(15);
    screen.machine.print("GOOG  03/13/08 to 10/14/08");
    // Price labels 12 pixels apart (closer than 80 x 25's 14-pixel rows), a caption that
    // would touch the first one on its row and a label that would touch the second.
    for (int k = 0; k < 6; ++k)
        screen.machine.drawGlyphText(std::to_string(600 - 12 * k), 600, static_cast<float>(60 + 12 * k), 14,
                                     FrameDirection::Downward);
    screen.machine.drawGlyphText("9.11M", 560, 60, 10, FrameDirection::Downward);
    screen.machine.drawGlyphText("1.5", 579, 72, 10, FrameDirection::Downward);

    const struct {
        PictureSize size;
        std::vector<std::string> labels;  // as they read down the right-hand side
        std::string firstLabelRow;        // the row of 600, from its column 60
    } cases[] = {
        // Six labels over five rows: the last, which shares a row with the one before, is
        // left out, as are the caption and 1.5.
        {{80, 25}, {"600", "588", "576", "564", "552"}, "               600 "},
        // Rows 5-10: every label; the caption has room beside the first.
        {{100, 30}, {"600", "588", "576", "564", "552", "540"}, "                            9.11M 600  "},
    };
    for (const auto& c : cases) {
        const CellGrid grid = cellChart(screen.machine.display(), c.size);
        EXPECT_EQ(rowText(grid, 2, 0, 4), "GOOG") << c.size.columns;
        std::vector<std::string> labels;
        for (int row = 0; row < c.size.rows; ++row) {
            const std::string line = rowText(grid, row, 0, c.size.columns);
            EXPECT_EQ(line.find("1.5"), std::string::npos) << "ran into the label 588 at " << row;
            const std::size_t at = line.find_first_of("0123456789", static_cast<std::size_t>(c.size.columns - 8));
            if (at != std::string::npos && row != 2) labels.push_back(line.substr(at, 3));
        }
        EXPECT_EQ(labels, c.labels) << c.size.columns;
        const int firstRow = 63 * c.size.rows / 350;
        EXPECT_EQ(rowText(grid, firstRow, 60, c.size.columns - 61), c.firstLabelRow) << c.size.columns;
        // The frame's left edge is a line of dots down the whole pane, not a sampled blob.
        for (int row = 5 * c.size.rows / 25; row < 20 * c.size.rows / 25; ++row)
            EXPECT_EQ(grid.at(row, 0).codePoint & 0xFF00, 0x2800u) << row;
    }
}

}  // namespace
}  // namespace vsl
