// The studies worked out in double precision, on the bundled GOOG sample, each against a
// loop written here as plainly as the textbook formula reads: day arrays counted from 1,
// every window summed afresh, nothing carried over that the formula does not carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/studies/accumulation_distribution.h"
#include "chart/studies/cci.h"
#include "chart/studies/directional_movement.h"
#include "chart/studies/envelope.h"
#include "chart/studies/macd.h"
#include "chart/studies/point_figure.h"
#include "chart/studies/price_oscillator.h"
#include "chart/studies/spread.h"
#include "chart/studies/stochastic.h"
#include "chart/studies/volatility.h"
#include "chart/studies/williams_r.h"
#include "tests/studies/defined_line_check.h"
#include "tests/studies/study_test_data.h"

namespace vsl::chart {
namespace {

using testing::expectLine;
using testing::kNone;

// Widens the sample's float prices and volumes to double and checks study lines against expected
// ones worked out from them. The studies read `days` or `closes`, which count from 0, while the
// loops here read arrays indexed by day, so day t is `days[t - 1]`. A test starts from `none()`,
// overwrites the days its formula reaches and hands the result to `expectLine` with a tolerance,
// so the first day that has a value is part of what is expected. GoogleTest builds a fresh fixture
// and runs `SetUp` before each test, so tests share no state.
class RealSeriesInDouble : public ::testing::Test {
protected:
    void SetUp() override {
        days = testing::sampleSeries();
        // The loops below write to fixed days such as 34 without a bounds check, so a short sample
        // has to stop here; a fatal failure in SetUp keeps the test body from running.
        ASSERT_GT(days.size(), 1000u);
        n = static_cast<int>(days.size());
        // Slot 0 is a placeholder that makes the index equal the day; a scan over a whole array
        // has to skip it.
        high.assign(1, 0);
        low.assign(1, 0);
        close.assign(1, 0);
        volume.assign(1, 0);
        for (const PriceRecord& day : days) {
            high.push_back(day.high);
            low.push_back(day.low);
            close.push_back(day.close);
            volume.push_back(day.volume);
        }
        closes = testing::closesOf(days);
    }
    std::vector<double> none() const { return std::vector<double>(static_cast<std::size_t>(n) + 1, kNone); }
    // Needs last >= count, or the window would reach slot 0 and beyond. With last 16 and count 3
    // it sums days 14, 15 and 16.
    double average(const std::vector<double>& values, int last, int count) const {
        double sum = 0;
        for (int j = last - count + 1; j <= last; ++j) sum += values[static_cast<std::size_t>(j)];
        return sum / count;
    }
    double highest(int last, int count) const {
        double value = high[static_cast<std::size_t>(last)];
        for (int j = last - count + 1; j <= last; ++j) value = std::max(value, high[static_cast<std::size_t>(j)]);
        return value;
    }
    double lowest(int last, int count) const {
        double value = low[static_cast<std::size_t>(last)];
        for (int j = last - count + 1; j <= last; ++j) value = std::min(value, low[static_cast<std::size_t>(j)]);
        return value;
    }

    std::vector<PriceRecord> days;
    std::vector<float> closes;
    int n = 0;
    std::vector<double> high, low, close, volume;  // index = day, 1..n
};

// The loops count days in signed int so that differences such as t - p stay ordinary numbers; the
// cast comes last, and a negative day would turn into a huge index.
std::size_t at(int day) { return static_cast<std::size_t>(day); }

TEST_F(RealSeriesInDouble, MovingAverageConvergence) {
    // Seeds the average with the plain mean of the first `count` values and then moves it by a
    // fixed share of each new difference. Slots before `from` may hold kNone, so they must not be
    // read.
    const auto ema = [&](const std::vector<double>& values, int from, int count) {
        // values from day `from`; the average starts at day from + count - 1.
        std::vector<double> e = none();
        const double a = 2.0 / (count + 1);
        double sum = 0;
        for (int t = from; t < from + count; ++t) sum += values[at(t)];
        // The seed falls on the last day it uses: day 12 for the fast average, day 26 for the slow
        // one.
        e[at(from + count - 1)] = sum / count;
        for (int t = from + count; t <= n; ++t) e[at(t)] = e[at(t - 1)] + a * (values[at(t)] - e[at(t - 1)]);
        return e;
    };
    const std::vector<double> fast = ema(close, 1, 12), slow = ema(close, 1, 26);
    std::vector<double> macd = none(), histogram = none();
    // The slow average has no value before day 26, so the difference starts there.
    for (int t = 26; t <= n; ++t) macd[at(t)] = fast[at(t)] - slow[at(t)];
    // Nine MACD values, days 26 to 34, make the first signal, which is why the histogram below
    // starts at 34.
    const std::vector<double> signal = ema(macd, 26, 9);
    for (int t = 34; t <= n; ++t) histogram[at(t)] = macd[at(t)] - signal[at(t)];
    const Macd study = movingAverageConvergence(closes, {12, 26, 9});
    expectLine(study.macd, macd, 1e-9, "MACD");
    expectLine(study.signal, signal, 1e-9, "signal");
    expectLine(study.histogram, histogram, 1e-9, "histogram");
}

TEST_F(RealSeriesInDouble, PriceOscillatorAndEnvelope) {
    std::vector<double> oscillator = none(), middle = none(), upper = none(), lower = none();
    // The longer window decides the start: 30 closes are first available on day 30.
    for (int t = 30; t <= n; ++t) oscillator[at(t)] = average(close, t, 10) - average(close, t, 30);
    for (int t = 20; t <= n; ++t) {
        middle[at(t)] = average(close, t, 20);
        // The bands lie 2.5 percent of the average to either side: an average of 200 gives 205 and
        // 195.
        upper[at(t)] = middle[at(t)] * (1 + 2.5 / 100);
        lower[at(t)] = middle[at(t)] * (1 - 2.5 / 100);
    }
    expectLine(priceOscillator(closes, 10, 30), oscillator, 1e-9, "oscillator");
    const Envelope study = envelope(closes, 20, 2.5);
    expectLine(study.average, middle, 1e-9, "average");
    expectLine(study.upper, upper, 1e-9, "upper");
    expectLine(study.lower, lower, 1e-9, "lower");
}

TEST_F(RealSeriesInDouble, DirectionalMovement) {
    const int p = 14;
    // Filled with 0 rather than kNone because these are summed; day 1 has no day before it and
    // stays 0.
    std::vector<double> plusDM(at(n) + 1, 0), minusDM(at(n) + 1, 0), range(at(n) + 1, 0);
    for (int t = 2; t <= n; ++t) {
        const double up = high[at(t)] - high[at(t - 1)], down = low[at(t - 1)] - low[at(t)];
        // Only the larger move counts, and equal moves count for neither side. If the high goes
        // from 10 to 12 and the low from 8 to 7, up is 2 and down is 1, so plusDM is 2 and minusDM
        // 0.
        plusDM[at(t)] = up > down && up > 0 ? up : 0;
        minusDM[at(t)] = down > up && down > 0 ? down : 0;
        // Measuring from yesterday's close as well keeps a gap between the days in the range.
        range[at(t)] = std::max({high[at(t)] - low[at(t)], std::fabs(high[at(t)] - close[at(t - 1)]),
                                 std::fabs(low[at(t)] - close[at(t - 1)])});
    }
    std::vector<double> plusDI = none(), minusDI = none(), dx = none(), adx = none();
    double sp = 0, sm = 0, sr = 0;
    // The seeds are plain sums of the 14 changes on days 2 to 15, not means; the divisor would
    // cancel in the ratios below.
    for (int t = 2; t <= p + 1; ++t) sp += plusDM[at(t)], sm += minusDM[at(t)], sr += range[at(t)];
    for (int t = p + 1; t <= n; ++t) {
        // Day 15 is already in the seeds, so smoothing begins a day later. Each step drops a
        // fourteenth of the sum and adds the new value: 28 with a new 3 becomes 28 - 2 + 3 = 29.
        if (t > p + 1) {
            sp = sp - sp / p + plusDM[at(t)];
            sm = sm - sm / p + minusDM[at(t)];
            sr = sr - sr / p + range[at(t)];
        }
        plusDI[at(t)] = sr != 0 ? 100 * sp / sr : 0;
        minusDI[at(t)] = sr != 0 ? 100 * sm / sr : 0;
        const double sum = plusDI[at(t)] + minusDI[at(t)];
        // Two zero indicators would divide by zero; such a day counts as 0 in the average.
        dx[at(t)] = sum != 0 ? 100 * std::fabs(plusDI[at(t)] - minusDI[at(t)]) / sum : 0;
    }
    // dx starts on day 15, so its first 14 values end on day 28, where the index begins with their
    // plain mean.
    adx[at(2 * p)] = average(dx, 2 * p, p);
    for (int t = 2 * p + 1; t <= n; ++t) adx[at(t)] = (adx[at(t - 1)] * (p - 1) + dx[at(t)]) / p;
    const DirectionalMovement study = directionalMovement(days, p);
    expectLine(study.plusIndicator, plusDI, 1e-9, "+DI");
    expectLine(study.minusIndicator, minusDI, 1e-9, "-DI");
    expectLine(study.averageIndex, adx, 1e-9, "ADX");
}

TEST_F(RealSeriesInDouble, AccumulationDistribution) {
    std::vector<double> ad = none();
    double total = 0;
    for (int t = 1; t <= n; ++t) {
        const double h = high[at(t)], l = low[at(t)], c = close[at(t)];
        // The share of the volume runs from -1 for a close at the low to 1 for a close at the
        // high. High 12, low 8 and close 11 give (3 - 1) / 4, so half the volume is added; a day
        // without a range adds nothing.
        total += (h != l ? ((c - l) - (h - c)) / (h - l) : 0) * volume[at(t)];
        ad[at(t)] = total;
    }
    // The total is in units of volume, hence a wider absolute tolerance than for the price lines.
    expectLine(accumulationDistribution(days), ad, 1e-3, "A/D");
}

TEST_F(RealSeriesInDouble, CommodityChannelIndex) {
    const int p = 20;
    std::vector<double> typical(at(n) + 1, 0), cci = none();
    for (int t = 1; t <= n; ++t) typical[at(t)] = (high[at(t)] + low[at(t)] + close[at(t)]) / 3;
    for (int t = p; t <= n; ++t) {
        const double mean = average(typical, t, p);
        double deviation = 0;
        // The deviations are taken from today's mean for the whole window, so they have to be
        // summed again whenever the mean moves.
        for (int j = t - p + 1; j <= t; ++j) deviation += std::fabs(typical[at(j)] - mean);
        deviation /= p;
        // A typical price 3 above the mean with a mean deviation of 2 gives 3 / 0.03 = 100. A
        // window of equal prices has no deviation and gives 0.
        cci[at(t)] = deviation != 0 ? (typical[at(t)] - mean) / (0.015 * deviation) : 0;
    }
    expectLine(commodityChannelIndex(days, p), cci, 1e-9, "CCI");
}

TEST_F(RealSeriesInDouble, WilliamsPercentRAndSlowStochastics) {
    std::vector<double> r = none(), raw = none(), k = none(), d = none();
    for (int t = 14; t <= n; ++t) {
        const double hh = highest(t, 14), ll = lowest(t, 14);
        // With high 12, low 8 and close 11, %R is -25 and raw %K is 75, always 100 apart apart
        // from rounding. A window without a range takes the midpoint of each scale.
        r[at(t)] = hh != ll ? -100 * (hh - close[at(t)]) / (hh - ll) : -50;
        raw[at(t)] = hh != ll ? 100 * (close[at(t)] - ll) / (hh - ll) : 50;
    }
    // raw starts on day 14, so three values are ready on day 16; %D needs three of those and
    // starts on day 18.
    for (int t = 16; t <= n; ++t) k[at(t)] = average(raw, t, 3);
    for (int t = 18; t <= n; ++t) d[at(t)] = average(k, t, 3);
    expectLine(williamsPercentR(days, 14), r, 1e-9, "%R");
    const Stochastic study = slowStochastic(days, {14, 3, 3});
    expectLine(study.percentK, k, 1e-9, "%K");
    expectLine(study.percentD, d, 1e-9, "%D");
}

TEST_F(RealSeriesInDouble, HistoricalVolatilityDailyAndWeekly) {
    // The factor only scales the result: both passes use the same day-to-day returns of the
    // closes.
    for (const double year : {std::sqrt(252.0), std::sqrt(52.0)}) {
        const int p = 20;
        std::vector<double> returns(at(n) + 1, 0), volatility = none();
        for (int t = 2; t <= n; ++t) returns[at(t)] = std::log(close[at(t)] / close[at(t - 1)]);
        // Returns begin on day 2, so 20 of them are first complete on day 21.
        for (int t = p + 1; t <= n; ++t) {
            const double mean = average(returns, t, p);
            double squares = 0;
            for (int j = t - p + 1; j <= t; ++j) squares += (returns[at(j)] - mean) * (returns[at(j)] - mean);
            // Divides by 19, not 20, as the sample deviation does, and turns the result into
            // percent.
            volatility[at(t)] = std::sqrt(squares / (p - 1)) * year * 100;
        }
        expectLine(historicalVolatility(closes, p, year), volatility, 1e-9, "volatility");
    }
}

TEST_F(RealSeriesInDouble, PointAndFigureWithTheDefaultBox) {
    // Slot 0 must be skipped here: its 0 would become the lowest low and change the box size.
    const double box =
        defaultBoxSize(*std::min_element(low.begin() + 1, low.end()), *std::max_element(high.begin() + 1, high.end()));
    // Prices come from whole box numbers by one multiplication, so no rounding builds up from box
    // to box and the extremes can be compared with tolerance 0.
    const auto price = [box](long long boxNumber) { return static_cast<double>(boxNumber) * box; };
    std::vector<double> extremes = none();
    std::vector<FigureColumn> columns;
    long long top = static_cast<long long>(std::floor(close[1] / box)), bottom = top;
    int direction = 0;  // 1 X, -1 O
    for (int t = 2; t <= n; ++t) {
        const double c = close[at(t)];
        // Direction 0 passes both this test and the next, so the first full box either way starts
        // the chart. Extending the column is tried before reversing it. With box 2 and top 10, a
        // close of 23 reaches 22 and gives top 11.
        if (direction >= 0 && c >= price(top + 1)) {
            top = static_cast<long long>(std::floor(c / box));
            // The first column has to exist before `back()` is used on the next line.
            if (direction == 0) columns.push_back({true, bottom, top});
            columns.back().top = top;
            direction = 1;
        } else if (direction <= 0 && c <= price(bottom - 1)) {
            // Rounding up counts only boxes the close has fully reached: with box 2 a close of 17
            // is 8.5 boxes and gives bottom 9.
            bottom = static_cast<long long>(std::ceil(c / box));
            if (direction == 0) columns.push_back({false, bottom, top});
            columns.back().bottom = bottom;
            direction = -1;
        } else if (direction == 1 && c <= price(top - 3)) {
            // The new column starts one box below the old top. With top 20, a close exactly at box
            // 17 gives a column from 19 down to 17, three boxes.
            top = top - 1;
            bottom = static_cast<long long>(std::ceil(c / box));
            columns.push_back({false, bottom, top});
            direction = -1;
        } else if (direction == -1 && c >= price(bottom + 3)) {
            bottom = bottom + 1;
            top = static_cast<long long>(std::floor(c / box));
            columns.push_back({true, bottom, top});
            direction = 1;
        }
        // Days before the first column keep kNone.
        if (direction != 0) extremes[at(t)] = direction == 1 ? price(top) : price(bottom);
    }
    const PointAndFigure study = pointAndFigure(closes, box, 3);
    EXPECT_GT(columns.size(), 10u);
    EXPECT_EQ(study.columns, columns);
    expectLine(study.extremes, extremes, 0, "extremes");
}

TEST_F(RealSeriesInDouble, SpreadAgainstASeriesWithOtherDates) {
    // The sample's days from the 100th to the 100th before the last, every third one left
    // out, at other prices: chart days before and after it, and days it lacks.
    std::vector<PriceRecord> other;
    for (std::size_t k = 100; k + 100 < days.size(); ++k) {
        // Day index 102 is left out, for example, so the chart day with that date has to use the
        // close of index 101.
        if (k % 3 == 0) continue;
        PriceRecord day = days[k];
        day.close = day.close * 0.37f + 3;
        other.push_back(day);
    }
    for (const SpreadKind kind : {SpreadKind::Difference, SpreadKind::Ratio}) {
        std::vector<double> expected = none();
        int valued = 0;
        for (int t = 1; t <= n; ++t) {
            const int date = days[at(t - 1)].day;
            // Outside the other series' dates no value is expected, not even by carrying its last
            // close forward.
            if (date < other.front().day || date > other.back().day) continue;
            double against = 0;
            // Dates rise through the list, so the last assignment that passes is the latest close
            // on or before the chart's date. The range check above guarantees at least one.
            for (const PriceRecord& day : other)
                if (day.day <= date) against = day.close;
            expected[at(t)] = kind == SpreadKind::Difference ? close[at(t)] - against : close[at(t)] / against;
            ++valued;
        }
        // Guards against a comparison that consists almost wholly of days without a value.
        EXPECT_GT(valued, 800);
        expectLine(spread(days, other, kind), expected, 1e-12, kind == SpreadKind::Ratio ? "ratio" : "difference");
    }
}

}  // namespace
}  // namespace vsl::chart
