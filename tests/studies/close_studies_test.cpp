// MACD, the price oscillator, the envelope and the historical volatility on closes worked
// by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "chart/studies/envelope.h"
#include "chart/studies/macd.h"
#include "chart/studies/price_oscillator.h"
#include "chart/studies/volatility.h"
#include "tests/studies/defined_line_check.h"
#include "tests/studies/study_test_data.h"
#include "tests/support/random_walk.h"

namespace vsl::chart {
namespace {

using testing::expectLine;
using testing::kNone;

TEST(MovingAverageConvergence, WorkedByHand) {
    // Fast 2 (a = 2/3): seed day 2 21/2, then 73/6, 217/18, 757/54. Slow 3 (a = 1/2): seed
    // day 3 34/3, then 35/3, 40/3. MACD days 3..5: 5/6, 7/18, 37/54. Signal 2 (a = 2/3):
    // seed day 4 (5/6 + 7/18) / 2 = 11/18, day 5 11/18 + 2/3 x (37/54 - 11/18) = 107/162.
    const std::vector<float> closes = {10, 11, 13, 12, 15};
    const Macd study = movingAverageConvergence(closes, {2, 3, 2});
    ASSERT_TRUE(study.computed());
    EXPECT_EQ(study.firstDay, 3);
    expectLine(study.macd, {kNone, kNone, kNone, 5.0 / 6, 7.0 / 18, 37.0 / 54}, 1e-14, "MACD");
    expectLine(study.signal, {kNone, kNone, kNone, kNone, 11.0 / 18, 107.0 / 162}, 1e-14, "signal");
    expectLine(study.histogram, {kNone, kNone, kNone, kNone, 7.0 / 18 - 11.0 / 18, 37.0 / 54 - 107.0 / 162}, 1e-14,
               "histogram");
}

TEST(MovingAverageConvergence, CountsThatLeaveNoDay) {
    const std::vector<float> closes = {10, 11, 13, 12, 15};
    struct Case {
        MacdCounts counts;
        bool computes;
        bool hasSignal;
    };
    const Case cases[] = {
        {{2, 5, 1}, true, true},                             // MACD and signal on day 5 only
        {{2, 5, 2}, true, false},                            // the signal's seed would end on day 6
        {{2, 6, 1}, false, false}, {{5, 2, 1}, true, true},  // a fast count above the slow one: from the larger
        {{0, 3, 2}, false, false}, {{2, -3, 2}, false, false}, {{2, 3, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>{c.counts.fast, c.counts.slow, c.counts.signal}));
        const Macd study = movingAverageConvergence(closes, c.counts);
        EXPECT_EQ(study.computed(), c.computes);
        EXPECT_EQ(hasValue(study.macd.back()), c.computes);
        EXPECT_EQ(hasValue(study.signal.back()), c.hasSignal);
        EXPECT_EQ(hasValue(study.histogram.back()), c.hasSignal);
    }
}

// Days are worked a block at a time, two at a time within it: every length around those
// steps and counts of either order give the bits of the one-day-after-another form.
TEST(MovingAverageConvergence, MatchesTheDayByDayFormBitForBit) {
    const std::vector<float> walk = testing::closesOf(vsl::testing::randomWalk(300, 17));
    const auto expectSame = [](std::span<const float> closes, MacdCounts counts) {
        const Macd study = movingAverageConvergence(closes, counts);
        const auto fastCount = static_cast<std::size_t>(counts.fast), slowCount = static_cast<std::size_t>(counts.slow);
        const auto signalCount = static_cast<std::size_t>(counts.signal);
        const std::size_t first = std::max(fastCount, slowCount);
        if (first > closes.size()) return;
        const auto seedOf = [&](std::size_t count) {
            double sum = 0;
            for (std::size_t k = 0; k < count; ++k) sum = sum + closes[k];
            return sum / static_cast<double>(count);
        };
        const double fastFactor = 2.0 / (static_cast<double>(fastCount) + 1);
        const double slowFactor = 2.0 / (static_cast<double>(slowCount) + 1);
        const double signalFactor = 2.0 / (static_cast<double>(signalCount) + 1);
        double fast = seedOf(fastCount), slow = seedOf(slowCount), signalSum = 0, signal = 0;
        for (std::size_t k = fastCount; k < first; ++k) fast = fast + fastFactor * (closes[k] - fast);
        for (std::size_t k = slowCount; k < first; ++k) slow = slow + slowFactor * (closes[k] - slow);
        for (std::size_t k = first - 1; k < closes.size(); ++k) {
            if (k >= first) {
                fast = fast + fastFactor * (closes[k] - fast);
                slow = slow + slowFactor * (closes[k] - slow);
            }
            const double macd = fast - slow;
            const std::size_t day = k + 1;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(study.macd[day]),
                      std::bit_cast<std::uint32_t>(static_cast<float>(macd)))
                << "MACD, day " << day << " of " << closes.size();
            const std::size_t signalIndex = k + 1 - first;  // the MACD value's place from the first
            if (signalIndex + 1 < signalCount) {
                signalSum = signalSum + macd;
                continue;
            }
            if (signalIndex + 1 == signalCount) signal = (signalSum + macd) / static_cast<double>(signalCount);
            else signal = signal + signalFactor * (macd - signal);
            ASSERT_EQ(std::bit_cast<std::uint32_t>(study.signal[day]),
                      std::bit_cast<std::uint32_t>(static_cast<float>(signal)))
                << "signal, day " << day << " of " << closes.size();
            ASSERT_EQ(std::bit_cast<std::uint32_t>(study.histogram[day]),
                      std::bit_cast<std::uint32_t>(static_cast<float>(macd - signal)))
                << "histogram, day " << day << " of " << closes.size();
        }
    };
    for (std::size_t length = 1; length <= 200; ++length)
        for (MacdCounts counts : {MacdCounts{12, 26, 9}, MacdCounts{1, 1, 1}, MacdCounts{5, 2, 3}})
            expectSame(std::span<const float>(walk.data(), length), counts);
    expectSame(walk, {12, 26, 70});
}

TEST(PriceOscillator, WorkedByHand) {
    // Short 2 less long 4: day 4 (2 + 6) / 2 - 12 / 4 = 1, day 5 5 - 3.75, day 6 6 - 5.
    const std::vector<float> closes = {1, 3, 2, 6, 4, 8};
    expectLine(priceOscillator(closes, 2, 4), {kNone, kNone, kNone, kNone, 1, 1.25, 1});
    for (auto [shorter, longer] : {std::pair{0, 4}, {2, 7}, {-1, 3}})
        expectLine(priceOscillator(closes, shorter, longer), std::vector<double>(7, kNone));
}

TEST(Envelope, WorkedByHand) {
    const std::vector<float> closes = {1, 3, 2, 6};
    const Envelope study = envelope(closes, 2, 10);
    ASSERT_TRUE(study.computed());
    expectLine(study.average, {kNone, kNone, 2, 2.5, 4}, 0, "average");
    expectLine(study.upper, {kNone, kNone, 2 * 1.1, 2.5 * 1.1, 4 * 1.1}, 0, "upper");
    expectLine(study.lower, {kNone, kNone, 2 * 0.9, 2.5 * 0.9, 4 * 0.9}, 0, "lower");
    // A fraction of a per cent; a count of all the days.
    const Envelope narrow = envelope(closes, 4, 0.5);
    expectLine(narrow.upper, {kNone, kNone, kNone, kNone, 3 * 1.005}, 0, "0.5 %");
    EXPECT_FALSE(envelope(closes, 5, 5).computed());
    EXPECT_FALSE(envelope(closes, 0, 5).computed());
}

TEST(HistoricalVolatility, WorkedByHand) {
    // Two returns a window: the sample deviation of a and b is |a - b| / sqrt(2).
    const std::vector<float> closes = {100, 110, 99, 99};
    const double year = std::sqrt(252.0);
    const double up = std::log(110.0 / 100), down = std::log(99.0 / 110), level = 0;
    expectLine(historicalVolatility(closes, 2, year),
               {kNone, kNone, kNone, std::fabs(up - down) / std::sqrt(2.0) * year * 100,
                std::fabs(down - level) / std::sqrt(2.0) * year * 100});
    // Three returns, weekly: mean (up + down + 0) / 3, squares over n - 1 = 2.
    const double mean = (up + down + level) / 3;
    const double squares = (up - mean) * (up - mean) + (down - mean) * (down - mean) + mean * mean;
    expectLine(historicalVolatility(closes, 3, std::sqrt(52.0)),
               {kNone, kNone, kNone, kNone, std::sqrt(squares / 2) * std::sqrt(52.0) * 100});
}

TEST(HistoricalVolatility, ZeroDeviationAndClosesNotAboveZero) {
    const double year = std::sqrt(252.0);
    // Steady closes: no deviation at all.
    expectLine(historicalVolatility({{50, 50, 50, 50}}, 2, year), {kNone, kNone, kNone, 0, 0});
    // A close of 0 on day 2 takes every window holding it (days 3 and 4 look back to
    // closes 1..3 and 2..4); day 5's returns are equal.
    expectLine(historicalVolatility({{100, 0, 100, 110, 121}}, 2, year), {kNone, kNone, kNone, kNone, kNone, 0}, 1e-12);
    expectLine(historicalVolatility({{100, 110, -5, 110, 121, 133.1f}}, 2, year),
               {kNone, kNone, kNone, kNone, kNone, kNone, 0}, 1e-4);
    // One return has no spread; a window needs n + 1 closes.
    for (int period : {1, 0, -2, 4})
        expectLine(historicalVolatility({{1, 2, 3, 4}}, period, year), std::vector<double>(5, kNone));
}

}  // namespace
}  // namespace vsl::chart
