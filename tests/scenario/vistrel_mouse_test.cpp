// The mouse at the chart, headless: each mouse command gives what its keys give.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/vistrel_chart_support.h"

namespace vsl::testing {
namespace {

std::string repeated(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += key;
    return keys;
}

// The column of the data cursor's line: where the pane differs from the chart without it.
int cursorColumn(const std::vector<std::uint8_t>& chart, const std::vector<std::uint8_t>& withCursor) {
    for (int x = 4; x <= 590; ++x)
        for (int y = 60; y <= 220; ++y)
            if (pixelAt(chart, x, y) != pixelAt(withCursor, x, y)) return x;
    return -1;
}

TEST(VistrelMouse, AClickOnABarOpensTheDataCursorOnThatBarAsDAndTheArrowsDo) {
    ChartRun run(chartSettings("GOOG"));
    const std::vector<std::uint8_t> chart = run.pixels("{F10}");
    for (int back : {0, 10, 75, 149}) {
        const std::string keys = "{F10}D" + repeated("{Left}", back);
        const std::vector<std::uint8_t> cursor = run.pixels(keys);
        const std::string byKeys = run.run(keys);
        const int x = cursorColumn(chart, cursor);
        ASSERT_GE(x, 0) << back;
        const std::string byMouse = run.run("{F10}{click " + std::to_string(x) + " 150}");
        EXPECT_EQ(dumpText(byMouse, 1, 1, 80), dumpText(byKeys, 1, 1, 80)) << back << " days back, column " << x;
        EXPECT_EQ(dumpText(byMouse, 2, 1, 80), dumpText(byKeys, 2, 1, 80)) << back;
        EXPECT_EQ(run.pixels("{F10}{click " + std::to_string(x) + " 150}"), cursor) << back;
    }
    // In the cursor a click moves it; Esc leaves it as the keys do.
    const int last = cursorColumn(chart, run.pixels("{F10}D"));
    EXPECT_EQ(run.pixels("{F10}D{Left}{Left}{click " + std::to_string(last) + " 100}"), run.pixels("{F10}D"));
    EXPECT_EQ(run.pixels("{F10}{click 300 150}{Esc}"), run.pixels("{F10}D{Esc}"));
    // A click outside the price pane, and moves, do nothing; nor does the mouse before the chart.
    EXPECT_EQ(run.pixels("{F10}{click 300 300}{move 10 10}{click 620 100}"), chart);
    EXPECT_EQ(run.pixels("{click 300 150}{F10}"), chart);
}

TEST(VistrelMouse, TheWheelZoomsAndADragPansAsTheKeysDo) {
    ChartRun run(chartSettings("GOOG"));
    EXPECT_EQ(run.pixels("{F10}{wheel-up 300 150}"), run.pixels("{F10}+"));
    EXPECT_EQ(run.pixels("{F10}{wheel-up 300 150}{wheel-down 300 150}{wheel-down 10 300}"), run.pixels("{F10}+--"));
    // A drag to the right by a quarter of the pane shows the bars a quarter earlier, as
    // Left does; back to the left, later, as Right.
    const std::vector<std::uint8_t> left = run.pixels("{F10}{Left}");
    EXPECT_EQ(run.pixels("{F10}{press 300 150}{move 350 150}{release 444 150}"), left);
    EXPECT_EQ(run.pixels("{F10}{Left}{press 444 150}{release 300 150}"), run.pixels("{F10}{Left}{Right}"));
    // Dragged past the file's last bar: a beep and the chart as it was.
    EXPECT_EQ(run.pixels("{F10}{press 300 150}{release 100 150}"), run.pixels("{F10}"));
}

TEST(VistrelMouse, InTheLineToolsTheCrosshairFollowsAndAClickIsEachToolsPointKey) {
    ChartRun run(chartSettings("GOOG"));
    // The crosshair starts with its centre at pixel (306, 143); the arrows move it 10.
    EXPECT_EQ(run.pixels("{F10}L{click 306 143}{move 330 143}{click 346 143}"),
              run.pixels("{F10}LD{Right}{Right}{Right}{Right}D"));
    // After a tool's key the clicks go on with that tool: Fibonacci's second point.
    EXPECT_EQ(run.pixels("{F10}LF{move 306 190}{click 306 193}"), run.pixels("{F10}LF{Down}{Down}{Down}{Down}{Down}F"));
    // Modifiable: its second point moved and set again.
    EXPECT_EQ(run.pixels("{F10}L{Right}M{click 366 123}{click 366 153}"),
              run.pixels("{F10}L{Right}M{Right}{Right}{Right}{Right}{Right}{Up}{Up}M{Down}{Down}{Down}M"));
    // Moved, the crosshair reads the date of the bar under it (the one a click at the chart
    // menu opens the data cursor on) and the price there, at columns 65-79 of row 2.
    const std::string moved = run.run("{F10}L{move 400 140}");
    const std::string cursor = run.run("{F10}{click 400 140}");
    EXPECT_EQ(dumpText(moved, 2, 65, 8), dumpText(cursor, 1, 16, 8));
    EXPECT_EQ(dumpText(moved, 2, 1, 63), "Locate Cursor as desired and hit a key for any of the above ...");
    const double price = std::stod(dumpText(moved, 2, 74, 6));
    EXPECT_GT(price, 300);
    EXPECT_LT(price, 610);
    // Off the bars, nothing is read; the keys alone never show the readout.
    EXPECT_EQ(dumpText(run.run("{F10}L{move 620 140}"), 2, 65, 15), std::string(15, ' '));
    EXPECT_EQ(dumpText(run.run("{F10}L{Right}"), 2, 65, 15), std::string(15, ' '));
}

}  // namespace
}  // namespace vsl::testing
