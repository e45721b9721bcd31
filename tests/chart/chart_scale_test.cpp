/*
 * Checks the arithmetic that turns price records into a chart's vertical range and pixel
 * positions. The first tests follow one path through ChartScale: extremes are reset, records are
 * taken in, and bounds with a margin are computed from the lowest and highest. The frame test then
 * fixes the dimensions and expects exact pixels. The last test holds the bulk ways of gathering
 * extremes to the result of taking one day at a time, compared by bits so that even the sign of a
 * zero counts.
 */
#include "chart/core/chart_scale.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "chart/display/chart_frames.h"

namespace vsl::chart {
namespace {

TEST(ChartScale, BoundsAddAWholeMarginOfFivePercent) {
    struct Case {
        float lowest, highest;
        float bottom, top;
    };
    const Case cases[] = {
        {10.0f, 19.99f, 10.0f, 19.99f},   // span 9.99: margin 0
        {10.0f, 20.0f, 9.0f, 21.0f},      // exactly 10: the single-precision 0.05 makes 0.5 round up
        {100.0f, 150.0f, 97.0f, 153.0f},  // exactly 50: 2.5 rounds up to 3
        {50.0f, 200.0f, 42.0f, 208.0f},   // exactly 150: 7.5 rounds up to 8
        {0.5f, 0.75f, 0.5f, 0.75f},      {300.0f, 1000.0f, 265.0f, 1035.0f},
    };
    for (const Case& c : cases) {
        ChartScale scale;
        scale.lowest = c.lowest;
        scale.highest = c.highest;
        scale.computeChartBounds();
        EXPECT_EQ(scale.chartBottom, c.bottom) << c.lowest << ".." << c.highest;
        EXPECT_EQ(scale.chartTop, c.top) << c.lowest << ".." << c.highest;
    }
    EXPECT_EQ(chartMargin(10.0f), 1.0f);
    EXPECT_EQ(chartMargin(9.99f), 0.0f);
}

TEST(ChartScale, EmptyOrUnusableRangesAreMadeUsable) {
    struct Case {
        const char* label;
        float bottom, top;
        float expectedBottom, expectedTop;
    };
    // The distance from -largest to largest is twice what a float can hold and would become
    // infinite. With both bounds halved, the distance is exactly largest, which is still finite.
    const float largest = std::numeric_limits<float>::max();
    const Case cases[] = {
        {"equal prices widen by 5% either way", 40.0f, 40.0f, 38.0f, 42.0f},
        {"a price of 0 widens by 1", 0.0f, 0.0f, -1.0f, 1.0f},
        {"bounds the wrong way round are swapped", 120.0f, 100.0f, 100.0f, 120.0f},
        {"a distance that overflows is held in range", -largest, largest, -largest / 2, largest / 2},
    };
    for (const Case& c : cases) {
        const PriceBounds bounds = usableBounds(c.bottom, c.top);
        EXPECT_EQ(bounds.bottom, c.expectedBottom) << c.label;
        EXPECT_EQ(bounds.top, c.expectedTop) << c.label;
        EXPECT_LT(bounds.bottom, bounds.top) << c.label;
    }
    ChartScale single;
    single.resetExtremes();
    // With all four prices at 25 the lowest equals the highest, and 5% of a zero span is no
    // margin. The two checks below therefore pass only if computeChartBounds also widens an empty
    // range.
    PriceRecord flat{7, 25, 25, 25, 25, 0, 0};
    single.intakeRecord("GM", flat);
    single.computeChartBounds();
    EXPECT_LT(single.chartBottom, 25.0f);
    EXPECT_GT(single.chartTop, 25.0f);
}

TEST(ChartScale, IntakeGathersTheExtremes) {
    ChartScale scale;
    scale.resetExtremes();
    // The starting lowest lies far above the prices used here, so the first price taken replaces
    // it.
    EXPECT_EQ(scale.lowest, 999999.0f);
    PriceRecord missingLow{1, 49, 50, 0, 48, 1000, 5};
    scale.intakeRecord("GM", missingLow);
    EXPECT_EQ(scale.lowest, 48.0f) << "a zero low is a missing low; the close counts";
    EXPECT_EQ(scale.highest, 50.0f);
    PriceRecord highClose{2, 49, 50, 47, 52, 3000, 2};
    scale.intakeRecord("GM", highClose);
    EXPECT_EQ(scale.highest, 52.0f) << "a close above the high raises the highest";
    EXPECT_EQ(scale.lowest, 47.0f);
    EXPECT_EQ(scale.largestVolume, 3000.0f);
    // The two largest values are kept independently: the volume of 3000 came from the second day,
    // the open interest of 5 from the first.
    EXPECT_EQ(scale.largestOpenInterest, 5.0f);
    // Only a zero in the low field counts as missing. Here the low is 47 and the zero stands in
    // the close, so it becomes the lowest.
    PriceRecord zeroClose{3, 49, 50, 47, 0, 0, 0};
    scale.intakeRecord("GM", zeroClose);
    EXPECT_EQ(scale.lowest, 0.0f) << "a zero close is not skipped";
}

// The last two digits of a bond price count thirty-seconds: 9816 is 98 + 16/32 = 98.5, and 9831 is
// 98 + 31/32 = 98.96875. Containing USB is not enough, as XUSB9, USB and USBZ keep their prices.
TEST(ChartScale, BondPricesInThirtySecondsForBondTickersOnly) {
    struct Case {
        const char* ticker;
        float close;
        float expected;
    };
    const Case cases[] = {
        {"USBM9", 9816, 98.5f}, {"USBH0", 10024, 100.75f},  {"USB", 9816, 9816},  // last character "B"
        {"USBZ", 9816, 9816},   {"GM", 9816, 9816},         {"XUSB9", 9816, 9816},
        {"USBU1", 9900, 99.0f}, {"USBM9", 9831, 98.96875f},
    };
    for (const Case& c : cases) {
        ChartScale scale;
        scale.resetExtremes();
        // The record cannot be const: intakeRecord rewrites its four prices in place, and the
        // checks read them back from it.
        PriceRecord record{1, c.close, c.close, c.close, c.close, 500, 9};
        scale.intakeRecord(c.ticker, record);
        EXPECT_EQ(record.close, c.expected) << c.ticker;
        EXPECT_EQ(record.open, c.expected) << c.ticker;
        EXPECT_EQ(record.high, c.expected) << c.ticker;
        EXPECT_EQ(record.low, c.expected) << c.ticker;
        EXPECT_EQ(record.volume, 500.0f) << c.ticker << ": volume is not a price";
        EXPECT_EQ(scale.highest, c.expected) << c.ticker;
    }
}

TEST(ChartFrames, DaysAndPricesLandOnTheirPixels) {
    ChartScale scale;
    // The spacing is 566 divided by the number of days, so 566 days lie exactly one unit apart and
    // barX(283) is 283.
    scale.dayCount = 566;
    scale.setBarSpacing();
    scale.chartBottom = 100;
    scale.chartTop = 200;
    EXPECT_EQ(scale.barSpacing, 1.0f);
    const Frame price = priceFrame(scale);
    EXPECT_EQ(price.map(scale.barX(283), 150).x, 296) << "4 + 283 x 586 / 567, rounded";
    EXPECT_EQ(price.map(0, 200), (PixelPoint{4, 48}));
    EXPECT_EQ(price.map(567, 100), (PixelPoint{590, 232}));
    EXPECT_EQ(priceLabelFrame(scale).map(595, 10), (PixelPoint{595, 58})) << "px = x, py = 48 + y";
    EXPECT_EQ(lineToolFrame().map(10, 3), (PixelPoint{11, 345})) << "px = 1 + x, py = 348 - y";
    EXPECT_EQ(dateTickFrame(scale).map(0, 0), (PixelPoint{4, 232}));
    EXPECT_EQ(chartImageFrame(scale).map(2, 46), (PixelPoint{2, 46}));
    EXPECT_EQ(chartImageFrame(scale).map(630, 251), (PixelPoint{630, 251}));
    scale.dayCount = 150;
    scale.setBarSpacing();
    // With fewer days the spacing grows, but the last bar stays at 566, one unit inside the price
    // frame's right edge at 567.
    EXPECT_FLOAT_EQ(scale.barX(150), 566.0f);
}

}  // namespace
}  // namespace vsl::chart

namespace vsl::chart {
namespace {

// The extremes of many days taken in lanes, in blocks, or in parts joined in order are
// those of taking each day in turn, to the bit: zero lows left out, closes of +0 and -0
// (the first zero close is the lowest when nothing is below 0), negative prices and
// volumes, any number of days; and the first record that is not a number is found in any
// of its six values, and then nothing is taken.
TEST(DayExtremes, TakingAllDaysAtOnceIsTakingThemInTurn) {
    // The fixed seed makes a failing round come back with the same days when run again with the
    // same library.
    std::mt19937 random(20270105);
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_real_distribution<float> value(-5.0f, 50.0f);
    // One draw in ten is +0 and one in ten is -0. A plain range of floats would hardly ever
    // produce either, and the zero rules would go untested.
    auto draw = [&]() {
        switch (pick(random)) {
            case 0: return 0.0f;
            case 1: return -0.0f;
            default: return value(random);
        }
    };
    // Floats compare +0 and -0 as equal, so the four values are compared as raw bits.
    auto bits = [](const DayExtremes& e) {
        return std::array<std::uint32_t, 4>{
            std::bit_cast<std::uint32_t>(e.highest), std::bit_cast<std::uint32_t>(e.lowest),
            std::bit_cast<std::uint32_t>(e.largestVolume), std::bit_cast<std::uint32_t>(e.largestOpenInterest)};
    };
    for (int round = 0; round < 400; ++round) {
        // Lengths run from 0 to 36, which covers the empty series and many different remainders
        // after whole lanes.
        std::vector<PriceRecord> days(static_cast<std::size_t>(round % 37));
        const bool positive = round % 3 == 0;  // no price below 0: a zero close can be the lowest
        for (PriceRecord& day : days) {
            // A braced list is evaluated from left to right, so the draws reach the fields in a
            // fixed order.
            day = PriceRecord{0, draw(), draw(), draw(), draw(), draw(), draw()};
            if (positive) {
                // Only values below 0 are flipped. -0 is not below 0, so it keeps its sign and
                // both zeros still occur in these rounds.
                for (float* price : {&day.open, &day.high, &day.low, &day.close})
                    if (*price < 0) *price = -*price;
            }
        }
        DayExtremes inTurn;
        for (const PriceRecord& day : days) inTurn.take(day);
        DayExtremes atOnce;
        atOnce.takeAll(days);
        ASSERT_EQ(bits(atOnce), bits(inTurn)) << "round " << round;
        // Taken in two blocks, as a load reads them.
        DayExtremes inBlocks;
        // The second call continues from the extremes left by the first. With a single day the
        // first block is empty and must change nothing.
        inBlocks.takeAll(std::span(days).first(days.size() / 2));
        inBlocks.takeAll(std::span(days).subspan(days.size() / 2));
        ASSERT_EQ(bits(inBlocks), bits(inTurn)) << "round " << round;
        // Taken in two parts from fresh starts, as a load read in parts takes them, then
        // joined in day order.
        const std::size_t cut = days.empty() ? 0 : static_cast<std::size_t>(round) % (days.size() + 1);
        DayExtremes earlier;
        DayExtremes later;
        earlier.takeAll(std::span(days).first(cut));
        later.takeAll(std::span(days).subspan(cut));
        // The order of the join matters: if the earlier part's lowest is +0 and the later part's
        // is -0, the +0 must stay, as it would day by day. Either part may be empty, since the cut
        // runs from 0 to the full length.
        earlier.takeLater(later);
        ASSERT_EQ(bits(earlier), bits(inTurn)) << "round " << round << " cut " << cut;
        // With the finite check in the same pass.
        DayExtremes checked;
        ASSERT_TRUE(checked.takeAllIfFinite(days)) << "round " << round;
        ASSERT_EQ(bits(checked), bits(inTurn)) << "round " << round;
    }

    const float notNumbers[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity()};
    std::vector<PriceRecord> days(41, PriceRecord{0, 1, 2, 0.5f, 1.5f, 100, 7});
    // The size of the series is the answer when every value is finite.
    EXPECT_EQ(firstNotFinite(days), days.size());
    // These starting values are all below the days' volume of 100, so a partly finished taking
    // would show up as a changed largest volume.
    const DayExtremes before{3, 0.25f, 5, 6};
    // The positions cover the first record, one in the middle and the last two, where a count of
    // 41 leaves a remainder after even-sized groups.
    for (std::size_t at : {std::size_t{0}, std::size_t{17}, std::size_t{39}, std::size_t{40}}) {
        for (float PriceRecord::*field : {&PriceRecord::open, &PriceRecord::high, &PriceRecord::low,
                                          &PriceRecord::close, &PriceRecord::volume, &PriceRecord::openInterest}) {
            for (const float bad : notNumbers) {
                std::vector<PriceRecord> spoiled = days;
                spoiled[at].*field = bad;
                // A second bad value at the end makes sure the first one is reported. When at is
                // 40, both are the same record.
                spoiled.back().*field = bad;
                ASSERT_EQ(firstNotFinite(spoiled), at);
                ASSERT_FALSE(allFinite(spoiled[at]));
                DayExtremes untouched = before;
                ASSERT_FALSE(untouched.takeAllIfFinite(spoiled));
                ASSERT_EQ(bits(untouched), bits(before)) << "nothing taken";
            }
        }
    }
}

}  // namespace
}  // namespace vsl::chart
