// The panes' rectangles for one, two and three study panes: one pane is the chart as it
// was always drawn; more take rows from the price pane in equal steps, never below half.
#include "chart/display/pane_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart/display/chart_frames.h"
#include "chart/study_screens/study_frames.h"

namespace vsl::chart {
namespace {

bool same(const Viewport& a, const Viewport& b) { return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2; }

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
        }
    }
}

// The frames drawn through take the layout of the chart's scale: the price pane, its
// picture (down to the date strip's last row above its lower rule), the date row, and
// each study pane with its clearing area and labels placed from its own edges.
TEST(PaneLayout, FramesFollowTheStudyPanes) {
    for (int panes = 1; panes <= kMostStudyPanes; ++panes) {
        SCOPED_TRACE(panes);
        ChartScale scale;
        scale.studyPanes = panes;
        scale.chartBottom = 100;
        scale.chartTop = 200;
        const PaneLayout layout = paneLayout(panes);
        EXPECT_TRUE(same(pricePane(scale), layout.price));
        EXPECT_EQ(priceFrame(scale).map(567, 100).y, layout.price.y2);
        EXPECT_EQ(priceFrame(scale).map(0, 200).y, 48);
        EXPECT_EQ(priceLabelFrame(scale).map(595, 0).y, 48);
        EXPECT_EQ(dateTickFrame(scale).map(0, 2).y, layout.price.y2 - 1) << "a tick two pixels tall";
        EXPECT_EQ(chartImageArea(scale).y2, layout.dateStripTop + 18);
        EXPECT_EQ(dateTextRow(scale), layout.dateTextRow);
        EXPECT_EQ(priceReadoutFrame(scale).map(6, 229).y, 51) << "the Avg readout under the pane's top edge";
        for (int pane = 1; pane <= panes; ++pane) {
            SCOPED_TRACE(pane);
            const Viewport plot = studyPane(scale, pane);
            EXPECT_TRUE(same(plot, layout.plots[static_cast<std::size_t>(pane - 1)]));
            EXPECT_TRUE(same(studyClearingArea(plot), Viewport{4, plot.y1, 638, plot.y2}));
            EXPECT_EQ(studyPlotFrame(plot, -2, 102).map(0, -2).y, plot.y2);
            EXPECT_EQ(studyPlotFrame(plot, -2, 102).map(0, 102).y, plot.y1);
            const Frame labels = studyLabelFrame(plot);
            EXPECT_EQ(labels.map(2, belowPaneTop(plot, 7)).y, plot.y1 + 7) << "the caption";
            EXPECT_EQ(labels.map(2, abovePaneBottom(plot, 7)).y, plot.y2 - 7) << "the bottom label";
        }
        EXPECT_TRUE(same(studyPane(scale, panes + 1), layout.plots[static_cast<std::size_t>(panes - 1)]))
            << "a pane past the last is the lowest";
    }
}

TEST(PaneLayout, OnePaneIsTheChartAsDrawnAndCountsAreClamped) {
    const PaneLayout one = paneLayout(1);
    EXPECT_TRUE(same(one.price, kPricePane));
    EXPECT_TRUE(same(one.plots[0], kStudyPane));
    EXPECT_TRUE(same(studyClearingArea(one.plots[0]), Viewport{4, 253, 638, 347}));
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
