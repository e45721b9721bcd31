// The commodity channel index, directional movement and the accumulation/distribution
// line on days worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "chart/studies/accumulation_distribution.h"
#include "chart/studies/cci.h"
#include "chart/studies/directional_movement.h"
#include "tests/studies/defined_line_check.h"
#include "tests/support/random_walk.h"

namespace vsl::chart {
namespace {

using testing::daysOf;
using testing::expectLine;
using testing::kNone;

TEST(CommodityChannelIndex, WorkedByHand) {
    // Typical prices 1, 2, 3, 2 (day 2's and day 4's from unequal highs and lows).
    // Day 3: average 2, mean deviation (1 + 0 + 1) / 3, CCI = 1 / (0.015 x 2 / 3) = 100.
    // Day 4: average 7 / 3, mean deviation (1/3 + 2/3 + 1/3) / 3 = 4 / 9,
    // CCI = (2 - 7 / 3) / (0.015 x 4 / 9) = -50.
    const std::vector<PriceRecord> days = daysOf({{1, 1, 1}, {3, 0, 3}, {3, 3, 3}, {4, 1, 1}});
    expectLine(commodityChannelIndex(days, 3), {kNone, kNone, kNone, 100, -50}, 1e-12);
}

TEST(CommodityChannelIndex, ZeroDeviationGivesZero) {
    // Equal typical prices whose thirds are not exact in binary, after days that were not
    // equal: the average equals them exactly and the index is 0, not rounding noise.
    const std::vector<PriceRecord> days = daysOf(
        {{11, 10, 10.5f}, {10.7f, 10.1f, 10.3f}, {10.2f, 10.2f, 10.2f}, {10.2f, 10.2f, 10.2f}, {10.2f, 10.2f, 10.2f}});
    const DayValues line = commodityChannelIndex(days, 3);
    EXPECT_TRUE(hasValue(line[3]));
    EXPECT_NE(line[3], 0.0f);
    EXPECT_EQ(line[5], 0.0f);
    for (int period : {0, -3, 6}) expectLine(commodityChannelIndex(days, period), std::vector<double>(6, kNone));
}

TEST(DirectionalMovement, WorkedByHand) {
    // Day 2: +DM 1, TR 2. Day 3: +DM 1, TR 3. Day 4: -DM 1, TR 3. Day 5: +DM 2, TR 4.
    // n = 2: day 3 sums +DM 2, -DM 0, TR 5: +DI 40, -DI 0, DX 100. Day 4: +DM 2 - 1 + 0 = 1,
    // -DM 0 - 0 + 1 = 1, TR 5 - 2.5 + 3 = 5.5: both DI 100 / 5.5, DX 0; ADX (100 + 0) / 2.
    // Day 5: +DM 2.5, -DM 0.5, TR 6.75, DX 100 x (2 / 3); ADX (50 + 66.7) / 2.
    const std::vector<PriceRecord> days = daysOf({{10, 8, 9}, {11, 9, 10}, {12, 9, 11}, {11, 8, 9}, {13, 10, 12}});
    const DirectionalMovement study = directionalMovement(days, 2);
    ASSERT_TRUE(study.computed());
    EXPECT_EQ(study.firstDay, 3);
    expectLine(study.plusIndicator, {kNone, kNone, kNone, 40, 100 / 5.5, 250 / 6.75}, 1e-12, "+DI");
    expectLine(study.minusIndicator, {kNone, kNone, kNone, 0, 100 / 5.5, 50 / 6.75}, 1e-12, "-DI");
    const double dx5 = 100.0 * (200 / 6.75) / (300 / 6.75);
    expectLine(study.averageIndex, {kNone, kNone, kNone, kNone, 50, (50 + dx5) / 2}, 1e-12, "ADX");
}

TEST(DirectionalMovement, EqualMovesAndEmptyRanges) {
    // An outside day moves both ways by 1: neither counts. Level days: no range, every
    // index 0.
    const std::vector<PriceRecord> outside = daysOf({{10, 8, 9}, {11, 7, 9}, {11, 7, 9}});
    const DirectionalMovement study = directionalMovement(outside, 1);
    expectLine(study.plusIndicator, {kNone, kNone, 0, 0}, 0, "+DI");
    expectLine(study.averageIndex, {kNone, kNone, 0, 0}, 0, "ADX");
    const std::vector<PriceRecord> level =
        daysOf({{10, 10, 10}, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}});
    const DirectionalMovement flat = directionalMovement(level, 2);
    expectLine(flat.plusIndicator, {kNone, kNone, kNone, 0, 0, 0}, 0, "+DI");
    expectLine(flat.minusIndicator, {kNone, kNone, kNone, 0, 0, 0}, 0, "-DI");
    expectLine(flat.averageIndex, {kNone, kNone, kNone, kNone, 0, 0}, 0, "ADX");
}

TEST(DirectionalMovement, TheIndexNeedsTwicePeriodDays) {
    const std::vector<PriceRecord> days = daysOf({{10, 8, 9}, {11, 9, 10}, {12, 9, 11}, {11, 8, 9}, {13, 10, 12}});
    struct Case {
        int period;
        bool computes;
    };
    for (const Case c : {Case{2, true}, Case{3, false}, Case{1, true}, Case{0, false}, Case{-2, false}}) {
        const DirectionalMovement study = directionalMovement(days, c.period);
        EXPECT_EQ(study.computed(), c.computes) << c.period;
        EXPECT_EQ(hasValue(study.averageIndex.back()), c.computes) << c.period;
    }
}

// Days are worked two at a time and a block at a time: every length and period around
// those steps, with outside days, level days, a day equal to the one before, signed zeros,
// an infinity and a NaN among them, gives the bits of the one-day-after-another form.
TEST(DirectionalMovement, MatchesTheDayByDayFormBitForBit) {
    struct Line {
        std::vector<float> plus, minus, index;
    };
    const auto dayByDay = [](std::span<const PriceRecord> days, std::size_t n) {
        Line line{std::vector<float>(days.size() + 1), std::vector<float>(days.size() + 1),
                  std::vector<float>(days.size() + 1)};
        const double keep = (static_cast<double>(n) - 1) / static_cast<double>(n), share = 1 / static_cast<double>(n);
        double plusSum = 0, minusSum = 0, rangeSum = 0, indexSum = 0;
        for (std::size_t k = 1; k < days.size(); ++k) {
            const PriceRecord &today = days[k], &before = days[k - 1];
            const double up = static_cast<double>(today.high) - before.high;
            const double down = static_cast<double>(before.low) - today.low;
            const double plus = std::max(up, 0.0) * (up > down ? 1.0 : 0.0);
            const double minus = std::max(down, 0.0) * (down > up ? 1.0 : 0.0);
            const double range = std::max(static_cast<double>(today.high) - today.low,
                                          std::max(std::fabs(today.high - static_cast<double>(before.close)),
                                                   std::fabs(today.low - static_cast<double>(before.close))));
            const bool seeding = k <= n;
            plusSum = seeding ? plusSum + plus : plusSum * keep + plus;
            minusSum = seeding ? minusSum + minus : minusSum * keep + minus;
            rangeSum = seeding ? rangeSum + range : rangeSum * keep + range;
            if (k < n) continue;
            const double plusShare = rangeSum != 0 ? plusSum * (100 / rangeSum) : 0.0;
            const double minusShare = rangeSum != 0 ? minusSum * (100 / rangeSum) : 0.0;
            const double sum = plusShare + minusShare;
            const double dx = sum != 0 ? 100 * std::fabs(plusShare - minusShare) / sum : 0.0;
            line.plus[k + 1] = static_cast<float>(plusShare);
            line.minus[k + 1] = static_cast<float>(minusShare);
            indexSum = k < 2 * n ? indexSum + dx : indexSum * keep + dx;
            if (k + 1 >= 2 * n) line.index[k + 1] = static_cast<float>(indexSum * share);
        }
        return line;
    };
    std::vector<PriceRecord> walk = vsl::testing::randomWalk(400, 11);
    for (std::size_t k = 4; k < walk.size(); k += 19) walk[k].high = walk[k].low = walk[k].close = walk[k - 1].close;
    for (std::size_t k = 9; k < walk.size(); k += 23) walk[k] = walk[k - 1];
    for (std::size_t k = 13; k < walk.size(); k += 31) {
        walk[k].high = walk[k - 1].high + 1;
        walk[k].low = walk[k - 1].low - 1;
    }
    walk[150].high = walk[150].low = walk[150].close = -0.0f;
    walk[151].high = walk[151].low = walk[151].close = 0.0f;
    const auto expectSame = [&](std::span<const PriceRecord> days, std::size_t n) {
        const DirectionalMovement study = directionalMovement(days, static_cast<int>(n));
        if (2 * n > days.size()) return;
        const Line expected = dayByDay(days, n);
        for (std::size_t day = n + 1; day <= days.size(); ++day) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(study.plusIndicator[day]),
                      std::bit_cast<std::uint32_t>(expected.plus[day]))
                << "+DI, day " << day << " of " << days.size() << ", period " << n;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(study.minusIndicator[day]),
                      std::bit_cast<std::uint32_t>(expected.minus[day]))
                << "-DI, day " << day << " of " << days.size() << ", period " << n;
            if (day >= 2 * n) {
                ASSERT_EQ(std::bit_cast<std::uint32_t>(study.averageIndex[day]),
                          std::bit_cast<std::uint32_t>(expected.index[day]))
                    << "ADX, day " << day << " of " << days.size() << ", period " << n;
            }
        }
    };
    for (std::size_t length = 2; length <= 140; ++length)
        for (std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{14}, length / 2})
            expectSame(std::span<const PriceRecord>(walk.data(), length), n);
    for (std::size_t n : {1, 3, 14, 33, 64, 65, 150, 200}) expectSame(walk, n);
    walk[300].close = std::numeric_limits<float>::quiet_NaN();
    walk[250].high = std::numeric_limits<float>::infinity();
    for (std::size_t n : {1, 14, 64}) expectSame(walk, n);
}

TEST(AccumulationDistribution, WorkedByHand) {
    // CLV 0 (close mid-range), 0.5, 0 (no range), -1 (close at the low).
    const std::vector<PriceRecord> days =
        daysOf({{10, 8, 9, 100}, {12, 8, 11, 200}, {10, 10, 10, 300}, {10, 6, 6, 50}});
    expectLine(accumulationDistribution(days), {kNone, 0, 100, 100, 50});
    expectLine(accumulationDistribution({}), {kNone});
}

// Days are worked two or four at a time and a block at a time: on every vector unit the
// processor offers, every length around those steps, with days without a range among
// them (adding nothing) and a NaN price (the total NaN from that day on), gives the bits
// of the one-day-after-another total.
TEST(AccumulationDistribution, MatchesTheDayByDayTotalBitForBit) {
    std::vector<PriceRecord> walk = vsl::testing::randomWalk(300, 7);
    for (std::size_t k = 3; k < walk.size(); k += 17) walk[k].high = walk[k].low = walk[k].close;
    for (VectorUnit unit : {VectorUnit::Baseline, VectorUnit::Avx2, VectorUnit::Avx512}) {
        if (!vectorUnitAvailable(unit)) continue;
        SCOPED_TRACE(::testing::Message() << "vector unit " << static_cast<int>(unit));
        const auto expectDayByDay = [unit](std::span<const PriceRecord> days) {
            const DayValues line = accumulationDistribution(days, unit);
            ASSERT_EQ(line.size(), days.size() + 1);
            double total = 0;
            for (std::size_t k = 0; k < days.size(); ++k) {
                const double high = days[k].high, low = days[k].low, close = days[k].close, range = high - low;
                if (range != 0) total = total + (((close - low) - (high - close)) / range) * days[k].volume;
                ASSERT_EQ(std::bit_cast<std::uint32_t>(line[k + 1]),
                          std::bit_cast<std::uint32_t>(static_cast<float>(total)))
                    << "day " << k + 1 << " of " << days.size();
            }
        };
        std::vector<PriceRecord> some = walk;
        for (std::size_t length = 0; length <= 260; ++length)
            expectDayByDay(std::span<const PriceRecord>(some.data(), length));
        some[200].close = std::numeric_limits<float>::quiet_NaN();
        expectDayByDay(some);
    }
}

}  // namespace
}  // namespace vsl::chart
