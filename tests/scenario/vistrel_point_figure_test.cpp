// Point and figure on the sample chart: the columns across the price pane, a mark per box.
#include <gtest/gtest.h>

#include "tests/scenario/vistrel_chart_support.h"

namespace vsl::testing {
namespace {

TEST(VistrelPointAndFigure, TheColumnsSpanThePricePaneAndEachBoxIsAMarkOfItsOwn) {
    ChartRun run(chartSettings("GOOG"));
    const std::vector<std::uint8_t> pixels = run.pixels("{F10}T2P{Enter}{Enter}");
    // The X and O colours (firstTechColor 10, secondTechColor 4 by default) in the pane.
    int left = 640, right = -1, gaps = 0;
    for (int x = 4; x <= 590; ++x) {
        bool seen = false, gap = false;
        for (int y = 48; y <= 232; ++y) {
            const int colour = pixelAt(pixels, x, y);
            const bool mark = colour == 10 || colour == 4;
            if (mark && gap && seen) ++gaps;
            if (mark) seen = true;
            gap = seen && !mark;
            if (!mark) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_LT(left, 30) << "the first column at the pane's left";
    EXPECT_GT(right, 540) << "the last column near the pane's right";
    EXPECT_GT(gaps, 100) << "boxes of a column apart, not one solid bar";
    // Under the columns the months they start in, not the days of the bar chart.
    const std::string text = run.run("{F10}T2P{Enter}{Enter}");
    const std::string dates = dumpText(text, 18, 1, 80);
    EXPECT_NE(dates.find("03/08"), std::string::npos) << dates;
    EXPECT_NE(dates.find("10/08"), std::string::npos) << dates;
    EXPECT_EQ(dates.find("/13"), std::string::npos) << "no daily label (03/13) is left: " << dates;
}

}  // namespace
}  // namespace vsl::testing
