// Draw, Modifiable, Reset and Color on the sample chart: the lines each draws, the anchor
// they share and keep between visits, the kept pane, and the colour picker.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/scenario/vistrel_lines_support.h"

namespace vsl::testing {
namespace {

const std::string kMenuRow =
    "Draw   Modifiable   Angle  Reset   Fib   Gann   Color  Sector   Write  Kill" + std::string(5, ' ');
const std::string kHintRow = "Locate Cursor as desired and hit a key for any of the above ..." + std::string(17, ' ');

// A row 1 prompt in place of the menu: the whole row is cleared first, so none of the
// menu's last letters stay beside it.
std::string promptOverMenu(const std::string& prompt) { return prompt + std::string(80 - prompt.size(), ' '); }

// The changed pixels that are neither the crosshair nor listed in `also`.
std::map<std::pair<int, int>, int> lineOnly(std::map<std::pair<int, int>, int> changed, const PixelSet& crosshair,
                                            const PixelSet& also = {}) {
    for (const auto& at : crosshair) changed.erase(at);
    for (const auto& at : also) changed.erase(at);
    return changed;
}

// Every pixel in `pixels` in the line colour and within half a pixel of the straight
// line from `a` to `b` (measured along the longer axis), both ends among them; `hidden`
// of the line's pixels lie under the crosshair's arms and are not among them.
void expectStraightLine(const std::map<std::pair<int, int>, int>& pixels, std::pair<int, int> a, std::pair<int, int> b,
                        const std::string& label, int hidden = 0) {
    const double dx = b.first - a.first, dy = b.second - a.second;
    const bool wide = std::abs(dx) >= std::abs(dy);
    for (const auto& [at, colour] : pixels) {
        EXPECT_EQ(colour, kLineColour) << label << " at " << at.first << "," << at.second;
        const double off = wide ? at.second - (a.second + (at.first - a.first) * dy / dx)
                                : at.first - (a.first + (at.second - a.second) * dx / dy);
        EXPECT_LE(std::abs(off), 0.5) << label << " at " << at.first << "," << at.second;
    }
    EXPECT_TRUE(pixels.count(a)) << label << ": the start";
    EXPECT_TRUE(pixels.count(b)) << label << ": the end";
    const int length = static_cast<int>(std::max(std::abs(dx), std::abs(dy))) + 1 - hidden;
    EXPECT_GE(static_cast<int>(pixels.size()), length - 2) << label;
    EXPECT_LE(static_cast<int>(pixels.size()), length) << label;
}

TEST(VistrelLinesDraw, OneLineFromTheAnchorToTheHotSpot) {
    LinesRun run;
    const Pixels chart = run.chart();
    ASSERT_EQ(pixelAt(chart, 306, 143), 0) << "the first point falls on the background";
    const Pixels last = run.pixels("{F10}LD{pixels a.bin}{text a.txt}" + times(5, "{Right}") + times(2, "{Up}") + "D");

    const std::string first = run.file("a.txt");
    EXPECT_EQ(dumpRow(first, 1), promptOverMenu("Locate second point and hit < D > again"));
    EXPECT_EQ(dumpRow(first, 2), std::string(80, ' '));
    const auto dotted = lineOnly(changedPixels(chart, run.dump("a.bin")), crosshairAt(300, 200));
    EXPECT_EQ(dotted, (std::map<std::pair<int, int>, int>{{{306, 143}, kCursorColour}})) << "the anchor dot";

    // From the hot spot (305, 205) to (355, 225): screen (306, 143) to (356, 123).
    expectStraightLine(lineOnly(changedPixels(chart, last), crosshairAt(350, 220)), {306, 143}, {356, 123}, "Draw");
    EXPECT_EQ(dumpRow(run.file("t.txt"), 1), kMenuRow) << "the menu again";
    EXPECT_EQ(dumpRow(run.file("t.txt"), 2), kHintRow);
}

TEST(VistrelLinesDraw, DrawAndModifiableShareOneAnchor) {
    LinesRun run;
    const Pixels chart = run.chart();
    // Draw's first point at (305, 205); Modifiable's at (305, 175); Draw ends at (355, 175).
    const Pixels last = run.pixels("{F10}LD" + times(3, "{Down}") + "M" + times(5, "{Right}") + "D");
    auto line = lineOnly(changedPixels(chart, last), crosshairAt(350, 170), {{306, 143}});
    EXPECT_EQ(pixelAt(last, 306, 143), kCursorColour) << "Draw's dot stays alone";
    expectStraightLine(line, {306, 173}, {356, 173}, "from the Modifiable anchor", 4);
}

TEST(VistrelLinesDraw, ResetForgetsTheFirstPoint) {
    LinesRun run;
    const Pixels chart = run.chart();
    const Pixels last = run.pixels("{F10}LDR{pixels a.bin}{text a.txt}" + times(3, "{Right}") + "D");
    EXPECT_EQ(keysOf(changedPixels(chart, run.dump("a.bin"))), crosshairAt(300, 200)) << "the dot is taken away";
    EXPECT_EQ(dumpRow(run.file("a.txt"), 1), kMenuRow);
    EXPECT_EQ(dumpRow(run.file("a.txt"), 2), kHintRow);
    // The next "D" starts a new line instead of ending the old one.
    EXPECT_EQ(lineOnly(changedPixels(chart, last), crosshairAt(330, 200)),
              (std::map<std::pair<int, int>, int>{{{336, 143}, kCursorColour}}));
    EXPECT_EQ(dumpRow(run.file("t.txt"), 1), promptOverMenu("Locate second point and hit < D > again"));
}

TEST(VistrelLinesDraw, AFirstPointLastsUntilTheNextVisit) {
    LinesRun run;
    const Pixels chart = run.chart();
    const Pixels last = run.pixels("{F10}LD{Esc}{text a.txt}L" + times(5, "{Right}") + "D");
    EXPECT_EQ(dumpText(run.file("a.txt"), 1, 1, 4), "Tech") << "left for the chart menu in between";
    // The second visit starts at (300, 200) again: the line runs along row 143 to (356, 143).
    expectStraightLine(lineOnly(changedPixels(chart, last), crosshairAt(350, 200)), {306, 143}, {356, 143},
                       "across two visits", 4);
}

TEST(VistrelLinesDraw, ModifiableRedrawsThePaneForEveryNewLine) {
    LinesRun run;
    const Pixels chart = run.chart();
    const std::string script = "{F10}LM{text a.txt}" + times(5, "{Down}") + "A{Right}" + times(5, "{Down}") +
                               "{pixels b.bin}{text b.txt}M{pixels c.bin}{text c.txt}" + times(5, "{Up}") +
                               "M{pixels d.bin}{text d.txt}" + times(3, "{Right}") + "M";
    const Pixels last = run.pixels(script);

    EXPECT_EQ(dumpRow(run.file("a.txt"), 1), promptOverMenu("Locate second point and hit < M > again."));
    EXPECT_EQ(dumpRow(run.file("a.txt"), 2), kHintRow);

    ASSERT_EQ(pixelAt(run.dump("b.bin"), 400, 193), kLineColour) << "the radial drawn after the anchor";
    // At y 100 (below the price pane's bottom edge) "M" does nothing.
    EXPECT_EQ(run.dump("b.bin"), run.dump("c.bin"));
    EXPECT_EQ(run.file("b.txt"), run.file("c.txt"));

    // At y 150: the radial drawn after the anchor is gone, the line joins (305, 205) and
    // (305, 155), that is screen column 306 from row 143 down to row 193.
    const Pixels d = run.dump("d.bin");
    for (int x = 312; x <= 590; ++x) ASSERT_EQ(pixelAt(d, x, 193), pixelAt(chart, x, 193)) << "radial gone at " << x;
    expectStraightLine(lineOnly(changedPixels(chart, d), crosshairAt(300, 150)), {306, 143}, {306, 193},
                       "first rubber-band line", 4);
    EXPECT_EQ(dumpRow(run.file("d.txt"), 2),
              "You may relocate the second point and hit < M > again for a new line." + std::string(11, ' '));

    // The price labels beside the pane come back whole with it.
    for (int y = 48; y <= 232; ++y)
        for (int x = 591; x <= 637; ++x) ASSERT_EQ(pixelAt(d, x, y), pixelAt(chart, x, y)) << x << "," << y;

    // Three steps right: that line is replaced by one to (335, 155); the anchor dot was
    // kept with the pane and stays under the new line's start.
    expectStraightLine(lineOnly(changedPixels(chart, last), crosshairAt(330, 150)), {306, 143}, {336, 193},
                       "second rubber-band line");
}

TEST(VistrelLinesDraw, ColourPickerWrapsAndColoursTheNextLine) {
    struct Case {
        std::string keys;
        int colour;
    };
    const Case cases[] = {
        {"+{Enter}", 2}, {"-{Enter}", 15}, {"-+{Enter}", 1}, {"--{Esc}", 14}, {"x5+{Enter}", 2},
    };
    LinesRun run;
    for (const Case& c : cases) {
        const Pixels last = run.pixels("{F10}LC" + c.keys + "{text a.txt}D{Right}{Right}D");
        EXPECT_EQ(pixelAt(last, 310, 143), c.colour) << c.keys;
        EXPECT_EQ(dumpRow(run.file("a.txt"), 1), kMenuRow) << c.keys;
    }
    // While picking, four blocks in the candidate colour follow the question.
    run.run("{F10}LC-{pixels p.bin}{text p.txt}");
    const std::string picking = run.file("p.txt");
    EXPECT_EQ(dumpText(picking, 2, 1, 35), "Select new color with + or - key:  ");
    for (int column = 36; column <= 39; ++column) EXPECT_EQ(dumpCell(picking, 2, column), U'\u2588') << column;
    EXPECT_EQ(cellBackground(run.file("p.bin"), 2, 36), 15);
    EXPECT_EQ(dumpText(picking, 1, 1, 10), std::string(10, ' ')) << "row 1 cleared for the picker";
}

}  // namespace
}  // namespace vsl::testing
