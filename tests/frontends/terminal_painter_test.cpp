#include "frontends/terminal/terminal_painter.h"

#include <gtest/gtest.h>

#include "frontends/terminal/terminal_text_screen.h"
#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"

namespace vsl {
namespace {

// Row 1: "AB " white on blue; row 2: a box corner in yellow, a blank, "x" in green, on black.
CellGrid smallScreen() {
    CellGrid grid(3, 2);
    grid.at(0, 0) = {U'A', 15, 1};
    grid.at(0, 1) = {U'B', 15, 1};
    grid.at(0, 2) = {U' ', 7, 1};
    grid.at(1, 0) = {U'\u2554', 14, 0};
    grid.at(1, 1) = {U' ', 7, 0};
    grid.at(1, 2) = {U'x', 2, 0};
    return grid;
}

TEST(TerminalPainter, TheFirstPaintClearsAndWritesEveryCell) {
    TerminalPainter painter;
    const std::string expected =
        "\x1b[0m\x1b[2J"  // SGR 0, ED 2: cleared in the terminal's own colours
        "\x1b[1;1H"       // CUP to row 1, column 1
        "\x1b[97;44m"     // SGR white on blue
        "AB "             // the blank needs no colour change of its own
        "\x1b[2;1H"       // CUP: past the right edge every row starts with a move
        "\x1b[93;40m"     // SGR yellow on black
        "\xe2\x95\x94 "   // the box corner as UTF-8, then the blank
        "\x1b[32m"        // SGR green, the background as it was
        "x"
        "\x1b[?25l";  // DECTCEM off: no cursor
    EXPECT_EQ(painter.paint(smallScreen(), std::nullopt), expected);
}

TEST(TerminalPainter, LaterPaintsWriteOnlyWhatChanged) {
    struct Step {
        const char* label;
        void (*change)(CellGrid&);
        std::string expected;
    };
    const std::vector<Step> steps = {
        {"nothing changed", [](CellGrid&) {}, ""},
        {"a blank's foreground shows nowhere", [](CellGrid& g) { g.at(1, 1).foreground = 12; }, ""},
        {"one letter, same colours", [](CellGrid& g) { g.at(1, 2).codePoint = U'y'; },
         "\x1b[2;3H"  // CUP to row 2, column 3
         "y"},
        {"two neighbours: one move", [](CellGrid& g) { g.at(0, 0).codePoint = U'C', g.at(0, 1).codePoint = U'D'; },
         "\x1b[1;1H"    // CUP to row 1, column 1
         "\x1b[97;44m"  // SGR white on blue: the pen was green on black
         "CD"},
        {"a background alone", [](CellGrid& g) { g.at(0, 2).background = 4; },
         "\x1b[41m"  // SGR red background; the cursor is already there
         " "},
    };
    TerminalPainter painter;
    CellGrid grid = smallScreen();
    painter.paint(grid, std::nullopt);
    for (const Step& step : steps) {
        step.change(grid);
        EXPECT_EQ(painter.paint(grid, std::nullopt), step.expected) << step.label;
    }
}

TEST(TerminalPainter, TheCursorShowsWhereTheProgramPutsIt) {
    TerminalPainter painter;
    const CellGrid grid = smallScreen();
    painter.paint(grid, std::nullopt);
    EXPECT_EQ(painter.paint(grid, CursorPlace{1, 1}),
              "\x1b[2;2H"    // CUP to row 2, column 2
              "\x1b[?25h");  // DECTCEM on: cursor shown
    EXPECT_EQ(painter.paint(grid, CursorPlace{1, 1}), "");
    EXPECT_EQ(painter.paint(grid, CursorPlace{0, 2}), "\x1b[1;3H");  // CUP only: it is shown already
    EXPECT_EQ(painter.paint(grid, std::nullopt), "\x1b[?25l");       // DECTCEM off
}

TEST(TerminalPainter, ANewSizeOrALostScreenPaintsEverythingAgain) {
    const std::string clear = "\x1b[0m\x1b[2J";
    TerminalPainter painter;
    painter.paint(smallScreen(), std::nullopt);
    EXPECT_EQ(painter.paint(CellGrid(2, 1), std::nullopt),
              clear +
                  "\x1b[1;1H"  // CUP to row 1, column 1
                  "\x1b[40m"   // SGR black background (blanks carry no foreground)
                  "  ");
    painter.invalidate();
    const std::string again = painter.paint(CellGrid(2, 1), std::nullopt);
    EXPECT_EQ(again, clear +
                         "\x1b[1;1H"  // CUP to row 1, column 1
                         "\x1b[40m"   // SGR black background
                         "  "
                         "\x1b[?25l");  // DECTCEM off: after a lost screen the cursor is not known either
}

TEST(TerminalPainter, PcColoursBecomeAnsiColours) {
    // PC: blue green red bits; ANSI: red green blue. Bright colours use the 90s and 100s.
    const std::array<int, 16> foreground = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(ansiForeground(colour), foreground[static_cast<std::size_t>(colour)]) << colour;
        EXPECT_EQ(ansiBackground(colour), foreground[static_cast<std::size_t>(colour)] + 10) << colour;
    }
}

TEST(TerminalTextScreen, TheShownPageAsUnicodeWithItsColoursAndCursor) {
    testing::FakeFrontend frontend;
    Machine machine(frontend);
    machine.setColour(14, 1);
    machine.locate(3, 5);
    machine.print("\xc9\xcd Hi");  // a double-line corner and edge, code page 437
    machine.setActivePage(1);
    machine.locate(1, 1);
    machine.print("hidden");
    machine.setActivePage(0);
    machine.locate(25, 80);
    machine.setCursorVisible(true);

    const CellGrid grid = textScreenCells(machine.display());
    ASSERT_EQ(grid.columns(), 80);
    ASSERT_EQ(grid.rows(), 25);
    EXPECT_EQ(grid.at(2, 4), (TerminalCell{U'\u2554', 14, 1}));
    EXPECT_EQ(grid.at(2, 5), (TerminalCell{U'\u2550', 14, 1}));
    EXPECT_EQ(grid.at(2, 7), (TerminalCell{U'H', 14, 1}));
    EXPECT_EQ(grid.at(0, 0), (TerminalCell{U' ', 7, 0}));  // page 1 is not the one shown
    EXPECT_EQ(textScreenCursor(machine.display()), (CursorPlace{24, 79}));

    machine.setCursorVisible(false);
    EXPECT_EQ(textScreenCursor(machine.display()), std::nullopt);
    machine.setVisiblePage(1);
    EXPECT_EQ(textScreenCells(machine.display()).at(0, 0).codePoint, U'h');
}

}  // namespace
}  // namespace vsl
