// The mouse at the chart, headless: each mouse command gives what its keys give.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vsl::testing
