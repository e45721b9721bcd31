// Radials and sectors on the sample chart: a radial's length and angle on the 4:3
// display, its clipping to the pane it starts in, typed angles past a full turn, and the
// sector lines with their pending first point and band count.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/scenario/vistrel_lines_support.h"

namespace vsl::testing {
namespace {

// The pixels a tool drew: what changed, less the crosshair at its last place.
std::map<std::pair<int, int>, int> drawn(const Pixels& chart, const Pixels& after, int cursorX, int cursorY) {
    auto changed = changedPixels(chart, after);
    for (const auto& at : crosshairAt(cursorX, cursorY)) changed.erase(at);
    return changed;
}

TEST(VistrelLinesRadial, CursorKeyRightIsAbout549PixelsLong) {
    LinesRun run;
    const Pixels chart = run.chart();
    // From the left end the hot spot is at column 6: 548.6 columns take it to 555.
    const auto fromLeft = drawn(chart, run.pixels("{F10}L++{Left}A{Right}"), 0, 200);
    for (int x = 12; x <= 555; ++x) ASSERT_EQ(fromLeft.count({x, 143}), 1u) << x;
    EXPECT_EQ(fromLeft.size(), 555u - 6 + 1 - 5) << "the hot spot's column, then 549 more, five under the arm";
    for (const auto& [at, colour] : fromLeft) {
        EXPECT_EQ(at.second, 143);
        EXPECT_EQ(colour, kLineColour);
    }
    // From the middle it would run to column 855: it stops at the pane's right edge.
    const auto fromMiddle = drawn(chart, run.pixels("{F10}LA{Right}"), 300, 200);
    for (int x = 312; x <= 590; ++x) ASSERT_EQ(fromMiddle.count({x, 143}), 1u) << x;
    EXPECT_EQ(fromMiddle.size(), 590u - 312 + 1 + 1) << "with the hot spot itself";
}

TEST(VistrelLinesRadial, EnterDrawsFortyFiveDegreesAsTheEyeSeesThem) {
    LinesRun run;
    const Pixels chart = run.chart();
    const std::string dump = run.run("{F10}LA{text a.txt}{pixels a.bin}{Enter}");
    EXPECT_EQ(dumpRow(run.file("a.txt"), 1), "Draw Radial (in degrees)? - 45" + std::string(50, ' '));
    int red = 0;
    const std::string asking = run.file("a.bin");
    for (int y = 0; y < 14; ++y)
        for (int x = 28 * 8; x < 30 * 8; ++x)
            red += static_cast<unsigned char>(asking[static_cast<std::size_t>(y * 640 + x)]) == kRed;
    EXPECT_GT(red, 0) << "the suggestion is red";
    EXPECT_EQ(dumpRow(dump, 1).substr(0, 4), "Draw") << "the menu again";

    // 387.9 columns right for 282.8 rows up: 1.371 columns a row, clipped at row 48.
    const auto line = drawn(chart, run.pixels("{F10}LA{Enter}"), 300, 200);
    ASSERT_GT(line.size(), 100u);
    int top = 143;
    for (const auto& [at, colour] : line) {
        EXPECT_EQ(colour, kLineColour);
        const double ideal = 143 - (at.first - 306) * ((4.0 / 3.0) * (350.0 / 640.0));
        EXPECT_LE(std::abs(at.second - ideal), 1.0) << at.first << "," << at.second;
        top = std::min(top, at.second);
    }
    EXPECT_EQ(top, 48) << "clipped to the price pane";
    EXPECT_TRUE(line.count({306, 143}));
    EXPECT_TRUE(line.count({436, 48}) || line.count({437, 48}) || line.count({435, 48}));
}

TEST(VistrelLinesRadial, ClippedToThePaneTheCursorIsIn) {
    LinesRun run;
    const Pixels chart = run.chart();
    // 180 degrees from the price pane: straight down to its bottom row 232, not into the
    // date strip.
    const auto down = drawn(chart, run.pixels("{F10}LA180{Enter}"), 300, 200);
    for (int y = 148; y <= 232; ++y) EXPECT_EQ(down.count({306, y}), 1u) << y;
    for (const auto& [at, colour] : down) {
        EXPECT_EQ(at.first, 306);
        EXPECT_LE(at.second, 232);
    }
    // At y 100 the study pane is the radial's pane: down it fills the pane's column, and
    // up (45 degrees) it would only cross the date strip, so nothing is drawn.
    const std::string low = "{F10}L" + times(10, "{Down}");
    const Pixels studyDown = run.pixels(low + "A180{Enter}");
    const auto inStudy = drawn(chart, studyDown, 300, 100);
    for (const auto& [at, colour] : inStudy) {
        EXPECT_EQ(at.first, 306);
        EXPECT_GE(at.second, 253);
        EXPECT_LE(at.second, 347);
    }
    for (int y = 253; y <= 347; ++y) EXPECT_EQ(pixelAt(studyDown, 306, y), kLineColour) << y;
    EXPECT_TRUE(drawn(chart, run.pixels(low + "A{Enter}"), 300, 100).empty());
}

TEST(VistrelLinesRadial, AnglesPastAFullTurnAreTurnedBack) {
    LinesRun run;
    const Pixels chart = run.chart();
    const struct {
        const char* typed;
        const char* same;
    } cases[] = {{"400", "40"}, {"-30", "330"}, {"720", "0"}};
    for (const auto& c : cases) {
        const Pixels typed = run.pixels(std::string("{F10}LA") + c.typed + "{Enter}");
        EXPECT_FALSE(drawn(chart, typed, 300, 200).empty()) << c.typed;
        EXPECT_EQ(typed, run.pixels(std::string("{F10}LA") + c.same + "{Enter}")) << c.typed;
    }
    // The compass keys end the field at once.
    EXPECT_EQ(run.pixels("{F10}LA{Up}"), run.pixels("{F10}LA0{Enter}"));
    EXPECT_EQ(run.pixels("{F10}LA{Home}"), run.pixels("{F10}LA315{Enter}"));
    // Esc draws nothing.
    EXPECT_TRUE(drawn(chart, run.pixels("{F10}LA12{Esc}"), 300, 200).empty());
}

TEST(VistrelLinesSectors, BandsBetweenTwoPoints) {
    struct Case {
        const char* label;
        std::string keys;
        int cursorY;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"3 bands over 60 units", "S3" + times(6, "{Up}") + "S", 260, {143, 123, 103, 83}},
        {"x gives 4 bands", "Sx" + times(4, "{Up}") + "S", 240, {143, 133, 123, 113, 103}},
        {"too close first, then 7 bands over 40 units",
         "S75" + times(3, "{Up}") + "S" + times(5, "{Up}") + "S",
         240,
         {143, 137, 132, 126, 120, 114, 109, 103}},
    };
    LinesRun run;
    const Pixels chart = run.chart();
    for (const Case& c : cases) {
        const auto lines = drawn(chart, run.pixels("{F10}L" + c.keys), 300, c.cursorY);
        PixelSet expected;
        for (int row : c.rows)
            for (int x = 8; x <= 596; ++x)
                if (pixelAt(chart, x, row) != kLineColour) expected.insert({x, row});
        for (const auto& at : crosshairAt(300, c.cursorY)) expected.erase(at);
        EXPECT_EQ(keysOf(lines), expected) << c.label;
        for (const auto& [at, colour] : lines) EXPECT_EQ(colour, kLineColour) << c.label;
    }
}

TEST(VistrelLinesSectors, FirstPointAndItsQuestion) {
    LinesRun run;
    const Pixels chart = run.chart();
    run.run("{F10}LS{text a.txt}3{text b.txt}{pixels b.bin}5{Up}{Up}{Up}S{pixels c.bin}{text c.txt}" +
            times(5, "{Up}") + "S{text d.txt}M{text e.txt}");
    EXPECT_EQ(dumpRow(run.file("a.txt"), 2), "How many sectors to show? - 4" + std::string(51, ' '));
    EXPECT_EQ(dumpRow(run.file("a.txt"), 1).substr(0, 4), "Draw") << "the menu stays on row 1";
    EXPECT_EQ(dumpRow(run.file("b.txt"), 2), "Locate second point and hit 'S' for sectors -" + std::string(35, ' '));
    EXPECT_EQ(drawn(chart, run.dump("b.bin"), 300, 200), (std::map<std::pair<int, int>, int>{{{306, 143}, kRed}}))
        << "the first point in red";
    // 15 units higher: too close; the dot goes, nothing is drawn, the sector stays pending.
    EXPECT_TRUE(drawn(chart, run.dump("c.bin"), 300, 215).empty());
    EXPECT_EQ(dumpRow(run.file("c.txt"), 2), dumpRow(run.file("b.txt"), 2));
    // 40 units higher the sector is drawn: its instruction goes, the menu is back, and the
    // next tool's prompt stands alone.
    const std::string hint = "Locate Cursor as desired and hit a key for any of the above ..." + std::string(17, ' ');
    EXPECT_EQ(dumpRow(run.file("d.txt"), 1).substr(0, 4), "Draw");
    EXPECT_EQ(dumpRow(run.file("d.txt"), 2), hint);
    EXPECT_EQ(dumpRow(run.file("e.txt"), 1), "Locate second point and hit < M > again." + std::string(40, ' '));
    EXPECT_EQ(dumpRow(run.file("e.txt"), 2), hint);
}

}  // namespace
}  // namespace vsl::testing
