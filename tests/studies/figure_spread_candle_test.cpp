// Point and figure, the spread against a second series and the candles, worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/studies/candles.h"
#include "chart/studies/point_figure.h"
#include "chart/studies/spread.h"
#include "tests/studies/defined_line_check.h"

namespace vsl::chart {
namespace {

using testing::expectLine;
using testing::kNone;

TEST(PointAndFigure, ColumnsWorkedByHand) {
    // Box 1, reversal 3, from box 10: 11.2 starts X up to 11, 12.7 raises it to 12, 12.1 and
    // 9.9 change nothing, 9.0 (<= 12 - 3) turns to O from 11 down to 9, 8.4 is above 8 and
    // below 12, 12.0 (>= 9 + 3) turns to X from 10 up to 12.
    const std::vector<float> closes = {10.5f, 11.2f, 12.7f, 12.1f, 9.9f, 9.0f, 8.4f, 11.5f, 12.0f};
    const PointAndFigure study = pointAndFigure(closes, 1, 3);
    EXPECT_EQ(study.columns, (std::vector<FigureColumn>{{true, 10, 12}, {false, 9, 11}, {true, 10, 12}}));
    EXPECT_EQ(study.columnFirstDays, (std::vector<int>{2, 6, 9}));  // the days of 11.2, 9.0 and 12.0
    expectLine(study.extremes, {kNone, kNone, 11, 12, 12, 12, 9, 9, 9, 12});
}

TEST(PointAndFigure, FirstColumnDownAndBoxesOfFractions) {
    const PointAndFigure down = pointAndFigure({{10.5f, 10.2f, 9.0f, 8.7f, 7.9f}}, 1, 2);
    EXPECT_EQ(down.columns, (std::vector<FigureColumn>{{false, 8, 10}}));
    expectLine(down.extremes, {kNone, kNone, kNone, 9, 9, 8});
    // Box 0.5: closes 20.1 (box 40), 20.6 (>= 20.5: box 41), 19.4 (<= 41 - 2 boxes = 19.5: O
    // from 40 down to ceil(38.8) = 39).
    const PointAndFigure half = pointAndFigure({{20.1f, 20.6f, 19.4f}}, 0.5, 2);
    EXPECT_EQ(half.columns, (std::vector<FigureColumn>{{true, 40, 41}, {false, 39, 40}}));
    expectLine(half.extremes, {kNone, kNone, 20.5, 19.5});
    // Without a column every day is without a value; bad sizes compute nothing.
    expectLine(pointAndFigure({{10.5f, 10.7f, 10.2f}}, 1, 3).extremes, {kNone, kNone, kNone, kNone});
    for (double box : {0.0, -1.0}) EXPECT_TRUE(pointAndFigure({{10, 20, 5}}, box, 3).columns.empty());
    EXPECT_TRUE(pointAndFigure({{10, 20, 5}}, 1, 0).columns.empty());
}

TEST(PointAndFigure, ACloseOnABoxPriceFillsThatBox) {
    // Prices and box sizes are single precision, as the price file and the prompt give them:
    // 26.3 and 0.1 are a hair off their decimal values, and a close typed on a box's price
    // must still reach that box (and pass the reversal threshold it sits on).
    struct Case {
        const char* label;
        float box;
        std::vector<float> closes;
        int reversal;
        std::vector<FigureColumn> columns;
        std::vector<double> extremes;
        const char* source;
    };
    const Case cases[] = {
        {"box 0.1: up to 26.3, back by three boxes to 26.0",
         0.1f,
         {26.0f, 26.3f, 26.0f},
         3,
         {{true, 260, 263}, {false, 260, 262}},
         {kNone, kNone, 263 * double{0.1f}, 260 * double{0.1f}},
         "by hand: X boxes 260 to 263, then O boxes 262 down to 260"},
        {"box 0.02: an O column down to a close of 25.78",
         0.02f,
         {26.07f, 26.33f, 25.78f},
         1,
         {{true, 1303, 1316}, {false, 1289, 1315}},
         {kNone, kNone, 1316 * double{0.02f}, 1289 * double{0.02f}},
         "by hand: 26.07 / 0.02 in box 1303, 26.33 up to 1316, 25.78 down to 1289"},
        {"box 0.05: one box up to 1.15",
         0.05f,
         {1.12f, 1.15f},
         3,
         {{true, 22, 23}},
         {kNone, kNone, 23 * double{0.05f}},
         "by hand: 1.12 in box 22, 1.15 fills box 23"},
        {"box 0.1: 26.88 is still below the box of 26.9",
         0.1f,
         {26.81f, 26.88f, 26.9f},
         3,
         {{true, 268, 269}},
         {kNone, kNone, kNone, 269 * double{0.1f}},
         "by hand: 26.81 and 26.88 in box 268, 26.9 fills 269"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " (" + c.source + ")");
        const PointAndFigure study = pointAndFigure(c.closes, c.box, c.reversal);
        EXPECT_EQ(study.columns, c.columns);
        expectLine(study.extremes, c.extremes);
    }
}

TEST(PointAndFigure, DefaultBoxSizeIsTwoPerCentRoundedDownToOneTwoOrFive) {
    struct Case {
        double bottom, top, box;
    };
    // By hand from the rule: 2 % of the range, rounded down to 1, 2 or 5 times a power of
    // ten; an empty or upside-down range gives 1.
    for (const Case c : {Case{100, 200, 2}, Case{0, 1000, 20}, Case{90, 110, 0.2}, Case{0, 250, 5}, Case{0, 240, 2},
                         Case{0, 0.5, 0.01}, Case{0, 449, 5}, Case{5, 5, 1}, Case{7, 3, 1}})
        EXPECT_DOUBLE_EQ(defaultBoxSize(c.bottom, c.top), c.box) << c.bottom << " to " << c.top;
}

std::vector<PriceRecord> dated(std::initializer_list<std::pair<int, float>> days) {
    std::vector<PriceRecord> records;
    for (auto [date, close] : days) {
        PriceRecord day;
        day.day = static_cast<std::int16_t>(date);
        day.open = day.high = day.low = day.close = close;
        records.push_back(day);
    }
    return records;
}

TEST(Spread, GapsOnBothSidesAndOtherFirstAndLastDates) {
    // The chart has no day 14, the second series no day 13; it starts after the chart and
    // ends before it.
    const std::vector<PriceRecord> chart = dated({{10, 50}, {11, 51}, {12, 52}, {13, 53}, {15, 55}, {16, 56}});
    const std::vector<PriceRecord> other = dated({{12, 20}, {14, 25}, {15, 0}});
    expectLine(spread(chart, other, SpreadKind::Difference), {kNone, kNone, kNone, 32, 33, 55, kNone});
    expectLine(spread(chart, other, SpreadKind::Ratio), {kNone, kNone, kNone, 52.0 / 20, 53.0 / 20, kNone, kNone});
    // A second series from before the chart to after it: every chart day has a value.
    const std::vector<PriceRecord> wider = dated({{5, 10}, {11, 20}, {20, 40}});
    expectLine(spread(chart, wider, SpreadKind::Difference), {kNone, 40, 31, 32, 33, 35, 36});
    // Against itself: ratio 1 and difference 0 everywhere; against nothing: no value.
    expectLine(spread(chart, chart, SpreadKind::Ratio), {kNone, 1, 1, 1, 1, 1, 1});
    expectLine(spread(chart, chart, SpreadKind::Difference), {kNone, 0, 0, 0, 0, 0, 0});
    expectLine(spread(chart, {}, SpreadKind::Difference), std::vector<double>(7, kNone));
    // A ratio beyond the single range has no value rather than an infinite one.
    const std::vector<PriceRecord> tiny = dated({{10, 1e-40f}});
    expectLine(spread(chart, tiny, SpreadKind::Ratio), std::vector<double>(7, kNone));
}

TEST(Candles, BodiesAndWidths) {
    std::vector<PriceRecord> days = dated({{1, 10}, {2, 11}, {3, 12}});
    days[0].open = 9;
    days[1].open = 12.5f;
    expectLine(candleBodies(days), {kNone, 1, -1.5, 0});
    EXPECT_EQ(candleBodyOf(days[0]), CandleBody::Rising);
    EXPECT_EQ(candleBodyOf(days[1]), CandleBody::Falling);
    EXPECT_EQ(candleBodyOf(days[2]), CandleBody::Level);
    struct Width {
        float spacing;
        int width;
    };
    for (const Width w : {Width{3.88f, 1}, Width{1, 1}, Width{0.4f, 1}, Width{4, 3}, Width{5.9f, 3}, Width{6, 5},
                          Width{11.5f, 9}, Width{10, 9}})
        EXPECT_EQ(candleBodyWidth(w.spacing), w.width) << w.spacing;
}

}  // namespace
}  // namespace vsl::chart
