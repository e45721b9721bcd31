// The pan and zoom arithmetic over a history: the steps, both ends, the zoom limits.
#include "chart/core/chart_view.h"

#include <gtest/gtest.h>

namespace vsl::chart {
namespace {

TEST(ChartView, MovesAndLimits) {
    struct Case {
        const char* label;
        // A view is its first bar, counted from 1, and its number of bars: {851, 150} shows bars
        // 851 to 1000.
        ChartView from;
        int history;
        ViewMove move;
        // Empty when the move would leave the view as it is, so a caller can tell that nothing
        // changed.
        std::optional<ChartView> to;
    };
    // A step is a quarter of the width in whole bars, at least 1: 150 / 4 = 37 takes 851 to 814.
    // Zooming halves or doubles the width around a fixed last bar: {981, 19} ends at 999, its half
    // of 9 is raised to 10, and 999 - 10 + 1 = 990. Doubling {51, 150} would start at -99, so it
    // is held at 1 and later bars fill the width.
    const Case cases[] = {
        {"earlier by a quarter", {851, 150}, 1000, ViewMove::Earlier, ChartView{814, 150}},
        {"earlier held at the first bar", {20, 150}, 1000, ViewMove::Earlier, ChartView{1, 150}},
        {"earlier at the first bar", {1, 150}, 1000, ViewMove::Earlier, std::nullopt},
        {"later held at the last bar", {840, 150}, 1000, ViewMove::Later, ChartView{851, 150}},
        {"later at the last bar", {851, 150}, 1000, ViewMove::Later, std::nullopt},
        {"a step of at least one bar", {5, 3}, 10, ViewMove::Earlier, ChartView{4, 3}},
        {"home", {500, 150}, 1000, ViewMove::FirstBar, ChartView{1, 150}},
        {"home at the first bar", {1, 150}, 1000, ViewMove::FirstBar, std::nullopt},
        {"end", {1, 150}, 1000, ViewMove::LastBar, ChartView{851, 150}},
        {"end at the last bar", {851, 150}, 1000, ViewMove::LastBar, std::nullopt},
        {"zoom in keeps the last bar", {851, 150}, 1000, ViewMove::ZoomIn, ChartView{926, 75}},
        {"zoom in to ten bars", {981, 19}, 1000, ViewMove::ZoomIn, ChartView{990, 10}},
        {"zoom in at ten bars", {991, 10}, 1000, ViewMove::ZoomIn, std::nullopt},
        {"zoom in on a file shorter than ten bars", {1, 6}, 6, ViewMove::ZoomIn, std::nullopt},
        {"zoom out keeps the last bar", {851, 150}, 1000, ViewMove::ZoomOut, ChartView{701, 300}},
        {"zoom out past the first bar takes later bars", {51, 150}, 1000, ViewMove::ZoomOut, ChartView{1, 300}},
        {"zoom out to the whole file", {401, 600}, 1000, ViewMove::ZoomOut, ChartView{1, 1000}},
        {"zoom out on the whole file", {1, 1000}, 1000, ViewMove::ZoomOut, std::nullopt},
        {"a single bar", {1, 1}, 1, ViewMove::Later, std::nullopt},
        {"no history", {1, 1}, 0, ViewMove::Earlier, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(movedView(c.from, c.history, c.move), c.to) << c.label;
}

}  // namespace
}  // namespace vsl::chart
