// %R, the stochastics and the window extremes behind them, on days worked by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "chart/studies/stochastic.h"
#include "chart/studies/williams_r.h"
#include "chart/studies/window_extremes.h"
#include "tests/studies/defined_line_check.h"
#include "tests/studies/study_test_data.h"

namespace vsl::chart {
namespace {

using testing::daysOf;
using testing::expectLine;
using testing::kNone;

// Highs, lows and closes worked through below.
const std::vector<PriceRecord>& handDays() {
    static const std::vector<PriceRecord> days = daysOf({
        {10, 8, 9},    // day 1
        {12, 9, 11},   // day 2
        {11, 10, 10},  // day 3
        {13, 10, 13},  // day 4
        {13, 11, 11},  // day 5
    });
    return days;
}

TEST(WilliamsPercentR, WorkedByHand) {
    // Three days: day 3 has high 12, low 8, close 10; day 4 high 13, low 9, close 13;
    // day 5 high 13, low 10, close 11.
    expectLine(williamsPercentR(handDays(), 3), {kNone, kNone, kNone, -100.0 * 2 / 4, -100.0 * 0 / 4, -100.0 * 2 / 3});
    // One day: the day's own range.
    expectLine(williamsPercentR(handDays(), 1),
               {kNone, -100.0 * 1 / 2, -100.0 * 1 / 3, -100.0 * 1 / 1, 0, -100.0 * 2 / 2});
}

TEST(WilliamsPercentR, EqualHighAndLowGiveMinusFifty) {
    const std::vector<PriceRecord> flat = daysOf({{10, 10, 10}, {10, 10, 10}, {10, 10, 10}, {12, 9, 12}});
    expectLine(williamsPercentR(flat, 2), {kNone, kNone, -50, -50, 0});
}

TEST(WilliamsPercentR, CountsOutsideTheDaysComputeNothing) {
    for (int period : {0, -1, 6}) expectLine(williamsPercentR(handDays(), period), std::vector<double>(6, kNone));
    expectLine(williamsPercentR({}, 1), {kNone});
}

TEST(SlowStochastic, WorkedByHand) {
    // Raw %K over 3 days: day 3 100 x (10 - 8) / (12 - 8) = 50, day 4 100 x (13 - 9) / (13 - 9)
    // = 100, day 5 100 x (11 - 10) / (13 - 10) = 33.3; %K over 2: days 4 and 5; %D over 2: day 5.
    const Stochastic study = slowStochastic(handDays(), {3, 2, 2});
    ASSERT_TRUE(study.computed());
    EXPECT_EQ(study.firstDay, 4);
    const double k4 = (50.0 + 100.0) / 2;
    const double k5 = (100.0 + 100.0 / 3) / 2;
    expectLine(study.percentK, {kNone, kNone, kNone, kNone, k4, k5}, 0, "%K");
    expectLine(study.percentD, {kNone, kNone, kNone, kNone, kNone, (k4 + k5) / 2}, 0, "%D");

    // No slowing and no averaging: %K is raw %K and %D the same.
    const Stochastic fast = slowStochastic(handDays(), {3, 1, 1});
    expectLine(fast.percentK, {kNone, kNone, kNone, 50, 100, 100.0 / 3}, 0, "raw");
    expectLine(fast.percentD, {kNone, kNone, kNone, 50, 100, 100.0 / 3}, 0, "raw %D");
}

TEST(SlowStochastic, EqualHighAndLowGiveFifty) {
    const std::vector<PriceRecord> flat = daysOf({{10, 10, 10}, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}});
    const Stochastic study = slowStochastic(flat, {2, 2, 2});
    expectLine(study.percentK, {kNone, kNone, kNone, 50, 50});
    expectLine(study.percentD, {kNone, kNone, kNone, kNone, 50});
}

TEST(SlowStochastic, CountsThatLeaveNoDayComputeNothing) {
    struct Case {
        StochasticCounts counts;
        bool computes;
        bool hasSignal;
    };
    const Case cases[] = {
        {{3, 3, 1}, true, true},    // %K from day 5, the last
        {{3, 3, 2}, true, false},   // %D would start on day 6
        {{4, 3, 1}, false, false},  // %K would start on day 6
        {{0, 3, 3}, false, false}, {{3, 0, 3}, false, false}, {{3, 3, -2}, false, false}, {{6, 1, 1}, false, false},
    };
    for (const Case& c : cases) {
        const Stochastic study = slowStochastic(handDays(), c.counts);
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>{c.counts.periods, c.counts.slowing, c.counts.averaged}));
        EXPECT_EQ(study.computed(), c.computes);
        EXPECT_EQ(hasValue(study.percentK.back()), c.computes);
        EXPECT_EQ(hasValue(study.percentD.back()), c.hasSignal);
        EXPECT_EQ(study.percentK.size(), 6u);
    }
}

// The blocks' forward and backward extremes against a plain scan of every window, for
// counts that divide the days, that do not, and that cover them whole.
TEST(WindowRange, MatchesAPlainScanOfEveryWindow) {
    const std::vector<PriceRecord> walk = testing::randomWalk(203, 17);
    for (std::size_t n : {1u, 2u, 3u, 7u, 14u, 29u, 202u, 203u}) {
        std::size_t next = n - 1;
        forEachWindowRange(walk, n, [&](std::size_t k, float highest, float lowest) {
            ASSERT_EQ(k, next++) << "n " << n;
            float high = walk[k].high, low = walk[k].low;
            for (std::size_t j = k + 1 - n; j < k; ++j) {
                high = std::max(high, walk[j].high);
                low = std::min(low, walk[j].low);
            }
            ASSERT_EQ(highest, high) << "n " << n << " element " << k;
            ASSERT_EQ(lowest, low) << "n " << n << " element " << k;
        });
        EXPECT_EQ(next, walk.size()) << "n " << n;
    }
    for (std::size_t n : {0u, 204u})
        forEachWindowRange(walk, n, [&](std::size_t, float, float) { ADD_FAILURE() << "a window of " << n; });
}

}  // namespace
}  // namespace vsl::chart
