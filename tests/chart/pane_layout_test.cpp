// The panes' rectangles for one, two and three study panes: one pane is the chart as it
// was always drawn; more take rows from the price pane in equal steps, never below half.
#include "chart/display/pane_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart/display/chart_frames.h"
#include "chart/study_screens/study_frames.h"

namespace vsl::chart {
namespace {

bool same(const Viewport& a, const Viewport& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

TEST(PaneLayout, OneTwoAndThreePanes) {
    struct Case {
        int panes;
        Viewport price;
        int dateStripTop;
        int dateTextRow;
        std::vector<Viewport> plots;
    };
    const std::vector<Case> cases{
        {1, {4, 48, 590, 232}, 233, 18, {{4, 253, 590, 347}}},
        {2, {4, 48, 590, 218}, 219, 17, {{4, 239, 590, 292}, {4, 294, 590, 347}}},
        {3, {4, 48, 590, 204}, 205, 16, {{4, 225, 590, 264}, {4, 266, 590, 305}, {4, 307, 590, 347}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panes);
        const PaneLayout layout = paneLayout(c.panes);
        EXPECT_TRUE(same(layout.price, c.price));
        EXPECT_EQ(layout.dateStripTop, c.dateStripTop);
        EXPECT_EQ(layout.dateTextRow, c.dateTextRow);
        ASSERT_EQ(layout.studyPaneCount, static_cast<int>(c.plots.size()));
        for (std::size_t i = 0; i < c.plots.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(same(layout.plots[i], c.plots[i]));
            EXPECT_EQ(layout.clearing[i].x2, 638);
            EXPECT_EQ(layout.clearing[i].y1, c.plots[i].y1);
            EXPECT_EQ(layout.clearing[i].y2, c.plots[i].y2);
        }
    }
}

TEST(PaneLayout, OnePaneIsTheChartAsDrawnAndCountsAreClamped) {
    const PaneLayout one = paneLayout(1);
    EXPECT_TRUE(same(one.price, kPricePane));
    EXPECT_TRUE(same(one.plots[0], kStudyPane));
    EXPECT_TRUE(same(one.clearing[0], kStudyClearingArea));
    EXPECT_EQ(paneLayout(0).studyPaneCount, 1);
    EXPECT_EQ(paneLayout(9).studyPaneCount, kMostStudyPanes);
}

TEST(PaneLayout, PriceKeepsHalfAndStepsAreEqual) {
    const auto height = [](const Viewport& v) { return v.y2 - v.y1 + 1; };
    const int chartArea = 347 - 48 + 1;
    const int step = height(paneLayout(1).price) - height(paneLayout(2).price);
    EXPECT_GT(step, 0);
    EXPECT_EQ(height(paneLayout(2).price) - height(paneLayout(3).price), step);
    EXPECT_GE(2 * height(paneLayout(3).price), chartArea);
}

}  // namespace
}  // namespace vsl::chart
