// The line tools' crosshair on the sample chart: where the keys take it, how far it may
// go, and that it is drawn and taken away by exclusive-or.
#include <gtest/gtest.h>

#include "tests/scenario/vistrel_lines_support.h"

namespace vsl::testing {
namespace {

// Each case compares the screen with the tools open to the plain chart. The changed pixels must be
// exactly the crosshair at the expected place, so a missing arm or a stray pixel fails too.
TEST(VistrelLinesCursor, KeysStepsClampsAndJumps) {
    struct Case {
        const char* label;
        std::string keys;
        // Expected cursor position after the keys, with y counted upward: Up raises it.
        int x, y;
    };
    // Every script starts at (300, 200) with a step of 10. PgUp therefore gives (320, 210), ten
    // Ups would reach 300 but stop at 293, and "++{Left}" goes 620, 1, then -9, held at 0.
    const Case cases[] = {
        {"at entry", "", 300, 200},
        {"a digit sets the step", "7{Right}", 307, 200},
        {"0 is no step", "0{Right}", 310, 200},
        {"PgUp: two steps right, one up", "{PgUp}", 320, 210},
        {"End: two steps left, one down", "{End}", 280, 190},
        {"Home: two steps left, one up", "{Home}", 280, 210},
        {"PgDn: two steps right, one down", "{PgDn}", 320, 190},
        {"+ jumps to the right end", "+", 620, 200},
        {"+ at the right end jumps to 1", "++", 1, 200},
        {"held at 0 on the left", "++{Left}", 0, 200},
        {"held at 620 on the right", "+{Right}", 620, 200},
        {"held at 293 at the top", times(10, "{Up}"), 300, 293},
        {"held at 9 at the bottom", times(20, "{Down}"), 300, 9},
        // H K P O I Q share their codes with Up, Left, Down, End, PgUp and PgDn.
        {"letters sharing the cursor keys' codes do not move it", "hkpoiqHKPOIQ", 300, 200},
    };
    LinesRun run;
    const Pixels chart = run.chart();
    for (const Case& c : cases) {
        const Pixels shown = run.pixels("{F10}L" + c.keys);
        const auto changed = changedPixels(chart, shown);
        EXPECT_EQ(keysOf(changed), crosshairAt(c.x, c.y)) << c.label;
        // Positions alone would also match a crosshair painted in a flat colour. Checking each
        // pixel against the chart's own colour there proves the exclusive-or, also where an arm
        // crosses the drawing.
        for (const auto& [at, colour] : changed)
            EXPECT_EQ(colour, pixelAt(chart, at.first, at.second) ^ kCursorColour) << c.label << " by exclusive-or";
    }
}

TEST(VistrelLinesCursor, MenuOnEntryAndNothingLeftAfterEsc) {
    LinesRun run;
    const Pixels chart = run.chart();
    const std::string dump = run.run("{F10}L");
    EXPECT_EQ(dumpRow(dump, 1),
              "Draw   Modifiable   Angle  Reset   Fib   Gann   Color  Sector   Write  Kill" + std::string(5, ' '));
    // The padding fills the row to 80 columns, so leftover text after the hint fails as well.
    EXPECT_EQ(dumpRow(dump, 2),
              "Locate Cursor as desired and hit a key for any of the above ..." + std::string(17, ' '));

    // Moves in several directions and a changed step come before Esc, so a crosshair left behind
    // at any stop would show up as a changed pixel.
    const Pixels after = run.pixels("{F10}L{Right}{Up}{PgUp}3{Left}{Esc}");
    EXPECT_TRUE(changedPixels(chart, after).empty()) << "the crosshair is taken away";
    const std::string back = run.run("{F10}L{Right}{Esc}");
    EXPECT_EQ(dumpText(back, 1, 1, 6), "Tech  ") << "the chart menu";
    EXPECT_EQ(dumpRow(back, 2), std::string(80, ' '));
}

// The same Esc must lead to different menus, depending on where L was pressed. The case with two
// visits checks that the second opener replaces the first.
TEST(VistrelLinesCursor, EscReturnsToTheMenuThatOpenedTheTools) {
    const std::string firstMenu = "Avg  EMA  DMA  VMA  PTP  OBV  RSI  Mom  Sprd  BBands  Candle  2nd Techmenu";
    const std::string secondMenu = "P&F  Osc  DMI  MACD  ADI  CCI  %R  Env  Sto  Vty  1st Techmenu";
    const struct {
        const char* label;
        const char* keys;
        std::string menu;
    } cases[] = {
        {"chart menu", "L{Esc}", "Tech  Sup/Res  Vol  MVA  Op.Int. Redraw  Data  Lines  Print Change  BSave"},
        {"study menu 1", "TL{Esc}", firstMenu},
        {"study menu 2", "T2L{Esc}", secondMenu},
        {"study menu 2 after the chart menu", "L{Esc}T2L{Esc}", secondMenu},
        {"study menu 1 after an Alt-R inside the tools", "TL{Right}D{Alt-R}{Esc}", firstMenu},
    };
    LinesRun run;
    for (const auto& c : cases) {
        const std::string dump = run.run(std::string("{F10}") + c.keys);
        // Only as many columns as the expected menu has are compared; the rest of the row is not
        // checked.
        EXPECT_EQ(dumpText(dump, 1, 1, static_cast<int>(c.menu.size())), c.menu) << c.label;
    }
}

}  // namespace
}  // namespace vsl::testing
