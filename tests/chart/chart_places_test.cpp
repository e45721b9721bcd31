#include "chart/display/chart_places.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart/display/chart_frames.h"
#include "tests/chart/chart_test_support.h"

namespace vsl::chart {
namespace {

using testing::weekdays;

ChartAxes axesOf(const std::vector<PriceRecord>& bars, float bottom, float top) {
    ChartAxes axes{bars, {}};
    axes.scale.dayCount = static_cast<int>(bars.size());
    axes.scale.chartBottom = bottom;
    axes.scale.chartTop = top;
    axes.scale.setBarSpacing();
    return axes;
}

// Where the machine draws a place: through the price frame, as the bars are drawn.
PixelPoint pixelOf(const ChartAxes& axes, ChartPlace place) {
    const WorldPlace world = worldOfPlace(axes, place);
    return priceFrame(axes.scale).map(static_cast<float>(world.x), static_cast<float>(world.y));
}

TEST(ChartPlaces, BarDaysArePositionsAndPositionsBetweenRunEvenly) {
    const std::vector<PriceRecord> bars = weekdays(*textToDay("02/05/90"), 10);  // Mon 02/05 .. Fri 02/16
    struct Case {
        double day;
        double position;
    };
    const double monday = *textToDay("02/05/90"), friday = *textToDay("02/09/90"), last = *textToDay("02/16/90");
    const Case cases[] = {
        {monday, 1},
        {friday, 5},
        {friday + 1.5, 5.5},  // Saturday noon: half way to the next Monday
        {friday + 3, 6},      // that Monday
        {last, 10},           // the last bar
        // Off the ends, at the mean of 11 days per 9 bars.
        {monday - 11.0 / 9.0, 0},
        {last + 22.0 / 9.0, 12},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(barPositionOfDay(bars, c.day), c.position, 1e-9) << c.day;
        EXPECT_NEAR(dayOfBarPosition(bars, c.position), c.day, 1e-9) << c.position;
    }
    const std::vector<PriceRecord> one = {bars[0]};
    EXPECT_EQ(barPositionOfDay(one, monday + 2), 3) << "a single bar counts a day a bar";
}

TEST(ChartPlaces, EveryPixelOfThePaneComesBackFromItsPlace) {
    // 150 daily bars and a price range that does not divide the pane evenly: each pixel of
    // the pane, taken as a place and drawn again through the price frame, is that pixel.
    const std::vector<PriceRecord> bars = weekdays(*textToDay("01/02/90"), 150);
    const ChartAxes axes = axesOf(bars, 17.3f, 161.9f);
    for (int py = kPricePane.y1; py <= kPricePane.y2; py += 7)
        for (int px = kPricePane.x1; px <= kPricePane.x2; ++px) {
            const ChartPlace place = placeOfPixel(axes, px, py);
            ASSERT_EQ(pixelOf(axes, place), (PixelPoint{px, py})) << px << "," << py;
        }
    // A bar's own column is its day exactly, whatever the row; the column beside it is not.
    for (int i : {1, 40, 150}) {
        const PixelPoint bar = priceFrame(axes.scale).map(axes.scale.barX(i), 100);
        EXPECT_EQ(placeOfPixel(axes, bar.x, 60).day, bars[static_cast<std::size_t>(i - 1)].day) << i;
        EXPECT_NE(placeOfPixel(axes, bar.x - 1, 60).day, bars[static_cast<std::size_t>(i - 1)].day) << i;
    }
}

TEST(ChartPlaces, KeptSegmentsAreThePartWithinTheChartFrame) {
    const std::vector<PriceRecord> bars = weekdays(*textToDay("01/02/90"), 150);
    const ChartAxes axes = axesOf(bars, 10, 110);
    struct Case {
        const char* label;
        double ax, ay, bx, by;
        bool kept;
        PixelPoint from, to;  // where the kept ends are drawn again
    };
    const Case cases[] = {
        {"inside the pane: the same ends", 100, 100, 300, 200, true, {100, 100}, {300, 200}},
        {"a radial far to the right ends at the frame's edge", 300, 140, 300 + 5000, 140, true, {300, 140}, {638, 140}},
        {"from the pane into the study pane: cut at the frame's bottom",
         200,
         100,
         200,
         400,
         true,
         {200, 100},
         {200, 348}},
        {"wholly in the study pane: not kept", 100, 300, 400, 320, false, {}, {}},
        {"wholly in the date strip: not kept", 100, 240, 400, 245, false, {}, {}},
    };
    for (const Case& c : cases) {
        const std::optional<KeptLine> line = keptSegmentOf(axes, c.ax, c.ay, c.bx, c.by, 5);
        ASSERT_EQ(line.has_value(), c.kept) << c.label;
        if (!line) continue;
        EXPECT_EQ(line->colour, 5);
        // Ends off the pane map beyond it; the frame's mapping does not clip.
        EXPECT_EQ(pixelOf(axes, line->from), c.from) << c.label;
        EXPECT_EQ(pixelOf(axes, line->to), c.to) << c.label;
    }
}

}  // namespace
}  // namespace vsl::chart
