// The studies on a long real series, each against a loop written here as plainly as the
// rules read: day arrays counted from 1, every step a float operation in the stated order.
// A single step done wider (a double sum, a fused multiply-add) shows up as a difference
// somewhere in a thousand real days.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "chart/studies/bollinger.h"
#include "chart/studies/momentum.h"
#include "chart/studies/moving_averages.h"
#include "chart/studies/on_balance_volume.h"
#include "chart/studies/parabolic.h"
#include "chart/studies/rsi.h"
#include "chart/studies/volume_weighted_average.h"
#include "tests/studies/study_test_data.h"

namespace vsl::chart {
namespace {

// Replays the single-precision studies in float loops and demands equal values, with no tolerance,
// so the grouping and order of operations in these loops are part of the expectation. The fixture
// copies the sample into arrays indexed by day, with slot 0 unused. Each test fills an expected
// line of n + 1 slots, leaving 0 where no value is computed, and passes it with the study's line
// to `expectSameDays`. Simplifying an expression here can change its last bit and break a test.
class RealSeries : public ::testing::Test {
protected:
    void SetUp() override {
        days = testing::sampleSeries();
        // Windows and start days below are fixed numbers used as indexes, so a short sample must
        // stop before the test body runs.
        ASSERT_GT(days.size(), 1000u);
        n = static_cast<int>(days.size());
        open.assign(1, 0);
        high.assign(1, 0);
        low.assign(1, 0);
        close.assign(1, 0);
        volume.assign(1, 0);
        for (const PriceRecord& day : days) {
            open.push_back(day.open);
            high.push_back(day.high);
            low.push_back(day.low);
            close.push_back(day.close);
            volume.push_back(day.volume);
        }
    }
    std::vector<PriceRecord> days;
    int n = 0;
    std::vector<float> open, high, low, close, volume;  // index = day, 1..n
};

// Days before `fromDay` are not compared; passing 0 also checks the zeros ahead of the first
// value. The first difference ends this function only, and the calling test goes on.
void expectSameDays(std::span<const float> actual, const std::vector<float>& expected, int fromDay) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t day = static_cast<std::size_t>(fromDay); day < actual.size(); ++day)
        ASSERT_EQ(actual[day], expected[day]) << "day " << day;
}

TEST_F(RealSeries, SimpleAverageOfClosesAndTypicalPrices) {
    for (PriceKind kind : {PriceKind::Close, PriceKind::Typical}) {
        const int period = 20;
        std::vector<float> price(static_cast<std::size_t>(n) + 1, 0.0f), expected(price.size(), 0.0f);
        // The typical price adds low and high first and the close last; another order can round
        // differently in float.
        for (int i = 1; i <= n; ++i)
            price[static_cast<std::size_t>(i)] =
                kind == PriceKind::Close ? close[static_cast<std::size_t>(i)]
                                         : (low[static_cast<std::size_t>(i)] + high[static_cast<std::size_t>(i)] +
                                            close[static_cast<std::size_t>(i)]) /
                                               3.0f;
        float s = 0;
        for (int i = 1; i <= period; ++i) s = s + price[static_cast<std::size_t>(i)];
        expected[period] = s / 20.0f;
        for (int i = period + 1; i <= n; ++i) {
            // The sum rolls on from day to day, so its rounding errors stay in it, and the old
            // price has to leave before the new one enters to get the same ones.
            s = s - price[static_cast<std::size_t>(i - period)] + price[static_cast<std::size_t>(i)];
            expected[static_cast<std::size_t>(i)] = s / 20.0f;
        }
        const StudyLine line = simpleMovingAverage(pricesOf(days, kind), period);
        expectSameDays(line.values, expected, period);

        // The same sum kept in double drifts away from the single-precision one.
        double wide = 0;
        for (int i = 1; i <= period; ++i) wide += price[static_cast<std::size_t>(i)];
        int differing = 0;
        for (int i = period + 1; i <= n; ++i) {
            wide = wide - price[static_cast<std::size_t>(i - period)] + price[static_cast<std::size_t>(i)];
            // At least one day must differ, which shows that this sample can tell a float sum from
            // a double one.
            if (static_cast<float>(wide / 20) != line.values[static_cast<std::size_t>(i)]) ++differing;
        }
        EXPECT_GT(differing, 0);
    }
}

TEST_F(RealSeries, ExponentialAverageOfHighs) {
    const int period = 10;
    const float a = 2.0f / 11.0f;
    std::vector<float> expected(static_cast<std::size_t>(n) + 1, 0.0f);
    // The seed is a weighted mean ending on day 10, whose high has weight 1; going back, the
    // weights are powers of a: about 0.182 for day 9 and 0.033 for day 8.
    float w = high[period], t = 1;
    for (int k = 1; k <= period - 1; ++k) {
        // The power is taken in double and narrowed once; multiplying a float by a repeatedly
        // could round differently.
        const auto ak = static_cast<float>(std::pow(static_cast<double>(a), k));
        w = w + ak * high[static_cast<std::size_t>(period - k)];
        t = t + ak;
    }
    float avg = w / t;
    expected[period] = avg;
    for (int i = period + 1; i <= n; ++i) {
        // Algebraically this equals a * high + (1 - a) * avg, but in float the two forms can
        // differ in the last bit.
        avg = avg + (high[static_cast<std::size_t>(i)] - avg) * a;
        expected[static_cast<std::size_t>(i)] = avg;
    }
    expectSameDays(exponentialMovingAverage(pricesOf(days, PriceKind::High), period).values, expected, period);
}

TEST_F(RealSeries, VolumeWeightedAverage) {
    const int m = 8;
    std::vector<float> expected(static_cast<std::size_t>(n) + 1, 0.0f);
    // v holds the window's volume and w its price times volume. Both roll along in float, so their
    // errors carry over as in the simple average.
    float v = 0, w = 0;
    for (int k = 1; k <= m; ++k) {
        v = v + volume[static_cast<std::size_t>(k)];
        w = w + close[static_cast<std::size_t>(k)] * volume[static_cast<std::size_t>(k)];
    }
    // Checked before the first division; the loop makes the same kind of check for later windows.
    ASSERT_NE(v, 0);
    expected[m] = w / v;
    for (int i = m + 1; i <= n; ++i) {
        const auto out = static_cast<std::size_t>(i - m), in = static_cast<std::size_t>(i);
        v = v - volume[out] + volume[in];
        w = w - volume[out] * close[out] + close[in] * volume[in];
        ASSERT_GT(v, 0) << "the sample trades every day";
        expected[in] = w / v;
    }
    expectSameDays(volumeWeightedAverage(days, m).values, expected, m);
}

TEST_F(RealSeries, OnBalanceVolume) {
    std::vector<float> expected(static_cast<std::size_t>(n) + 1, 0.0f);
    // The two extremes start differently: lowest can't rise above 0, while highest takes the first
    // total even if it is negative. Totals of 4 and 6 give 6 and 0; totals of -5 and -3 give -3
    // and -5.
    float obv = 0, highest = -999990, lowest = 0;
    for (int i = 2; i <= n; ++i) {
        const auto d = static_cast<std::size_t>(i);
        // An equal close passes neither test and leaves the total as it was.
        if (close[d] > close[d - 1]) obv = obv + volume[d];
        if (close[d] < close[d - 1]) obv = obv - volume[d];
        expected[d] = obv;
        highest = std::max(highest, obv);
        lowest = std::min(lowest, obv);
    }
    const OnBalanceVolume study = onBalanceVolume(days);
    expectSameDays(study.line.values, expected, 1);
    EXPECT_EQ(study.highest, highest);
    EXPECT_EQ(study.lowest, lowest);
}

TEST_F(RealSeries, RelativeStrengthFourteen) {
    const int p = 14;
    std::vector<float> expected(static_cast<std::size_t>(n) + 1, 0.0f);
    float u = 0, d = 0;
    // Days 2 to 14 hold 13 changes, and their sums are divided by 14 below; the first value
    // belongs to day 14.
    for (int i = 2; i <= p; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (close[k] > close[k - 1]) u = u + (close[k] - close[k - 1]);
        else d = d + std::fabs(close[k] - close[k - 1]);
    }
    u = u / 14;
    d = d / 14;
    // Without losses the ratio is set to 100, so the index becomes 100 - 100 / 101, about 99.01,
    // and not 100.
    float rs = d != 0 ? u / d : 100;
    expected[p] = 100 - 100 / (rs + 1);
    for (int i = p + 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        float gain = 0, loss = 0;
        if (close[k] > close[k - 1]) gain = close[k] - close[k - 1];
        else loss = std::fabs(close[k] - close[k - 1]);
        // The old average is multiplied by 13 before the gain is added and the sum divided;
        // splitting the division would round twice.
        u = (13 * u + gain) / 14;
        d = (13 * d + loss) / 14;
        rs = d != 0 ? u / d : 100;
        expected[k] = 100 - 100 / (rs + 1);
    }
    expectSameDays(relativeStrengthIndex(pricesOf(days, PriceKind::Close), p).values, expected, p);
}

TEST_F(RealSeries, MomentumFourteen) {
    std::vector<float> expected(static_cast<std::size_t>(n) + 1, 0.0f);
    // Day 15 is the first with a close 14 days earlier, day 1.
    for (int i = 15; i <= n; ++i)
        expected[static_cast<std::size_t>(i)] =
            close[static_cast<std::size_t>(i)] - close[static_cast<std::size_t>(i - 14)];
    const Momentum study = momentum(pricesOf(days, PriceKind::Close), 14);
    expectSameDays(study.line.values, expected, 0);
    // Zero always belongs to the range, so a series that only fell would still have a highest of
    // 0.
    EXPECT_EQ(study.highest, std::max(0.0f, *std::max_element(expected.begin(), expected.end())));
    EXPECT_EQ(study.lowest, std::min(0.0f, *std::min_element(expected.begin(), expected.end())));
}

TEST_F(RealSeries, BollingerTwenty) {
    const int p = 20;
    std::vector<float> upper(static_cast<std::size_t>(n) + 1, 0.0f), lower(upper.size(), 0.0f);
    float s = 0;
    for (int k = 1; k <= p; ++k) s = s + close[static_cast<std::size_t>(k)];
    for (int i = p; i <= n; ++i) {
        // The sum already covers days 1 to 20 when the loop starts, so it rolls only from day 21.
        if (i > p) s = s - close[static_cast<std::size_t>(i - p)] + close[static_cast<std::size_t>(i)];
        const float m = s / 20;
        float squares = 0;
        // Unlike the sum, the squares are added afresh, since each day's mean shifts all 20
        // differences.
        for (int k = i - p + 1; k <= i; ++k) {
            const float e = close[static_cast<std::size_t>(k)] - m;
            squares = squares + e * e;
        }
        // Divides by the full 20, not 19, and takes the root in float.
        const float d = std::sqrt(squares / 20);
        upper[static_cast<std::size_t>(i)] = 2 * d + m;
        lower[static_cast<std::size_t>(i)] = m - 2 * d;
    }
    const BollingerBands bands = bollingerBands(pricesOf(days, PriceKind::Close), p);
    expectSameDays(bands.upper, upper, 0);
    expectSameDays(bands.lower, lower, 0);
}

TEST_F(RealSeries, ParabolicWithDefaults) {
    const float a0 = 0.02f, step = 0.02f, amax = 0.2f;
    std::vector<float> expected(static_cast<std::size_t>(n) + 1, 0.0f);
    // Equal closes start rising, because only a first close above the second starts falling.
    bool rising = !(close[1] > close[2]);
    float sar = rising ? low[1] : high[1];
    // The extremes start beyond real prices so that day 2 sets one and adds a step at once: af is
    // 0.04 when the first move is worked out.
    float af = a0, hi = 0, lo = 9999999;
    // Set by a reversal and cleared by the next day without one; meanwhile a new extreme is
    // recorded but adds no step.
    bool fresh = false;
    int reversals = 0;
    expected[1] = sar;
    for (int i = 2; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (rising && high[k] > hi) {
            hi = high[k];
            if (!fresh) af = af + step;
        }
        if (!rising && low[k] < lo) {
            lo = low[k];
            if (!fresh) af = af + step;
        }
        if (af > amax) af = amax;
        const float toward = rising ? hi : lo;
        // The move is rounded to hundredths, not the stop itself, so a stop that starts between
        // hundredths stays there. nearbyint sends halves to even in the default rounding mode:
        // 12.5 becomes 12.
        float product = af * (toward - sar);
        product = product * 100;
        float s = sar + static_cast<float>(std::nearbyint(product)) / 100;
        bool reversal = false;
        // A stop above either day's low is pulled down to the lower one, but it is a reversal only
        // if that lies below the previous stop. With a previous stop of 9 and a lowest low of 9, a
        // computed 9.08 is held at 9 and the rise goes on.
        if (rising && (s > low[k] || s > low[k - 1])) {
            s = std::min(low[k], low[k - 1]);
            reversal = s < sar;
        } else if (!rising && (s < high[k] || s < high[k - 1])) {
            s = std::max(high[k], high[k - 1]);
            reversal = s > sar;
        }
        if (!reversal) {
            fresh = false;
        } else if (rising) {
            // The stop must take hi before hi is cleared. The new stretch starts its extreme at
            // today's low, so tomorrow needs a lower low to move it.
            s = hi, lo = low[k], hi = 0, af = a0, fresh = true, rising = false;
        } else {
            s = lo, hi = high[k], lo = 999999, af = a0, fresh = true, rising = true;
        }
        reversals += reversal;
        sar = s;
        expected[k] = s;
    }
    // Makes sure the turning branches ran many times, not just the steady ones.
    EXPECT_GT(reversals, 20);
    expectSameDays(parabolicStudy(days, {}).line.values, expected, 0);
}

}  // namespace
}  // namespace vsl::chart
