// The scan condition: how it reads (precedence, every refusal with its column) and what it
// gives on the bars of small series and of the GOOG sample.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/studies/scan_condition.h"
#include "chart/studies/scan_evaluation.h"
#include "tests/studies/study_test_data.h"

namespace vsl::chart {
namespace {

// Bars with these closes (open, high and low the close), a weekday apart from Monday
// 01/03/83.
std::vector<PriceRecord> barsOfCloses(const std::vector<float>& closes) {
    // Day 3 is a Monday, so the Fridays fall on multiples of 7 and the days run 3, 4, 5, 6, 7, 10,
    // 11 and so on. The gap at each weekend lets a test tell counting bars from counting calendar
    // days.
    std::vector<PriceRecord> bars;
    int day = 3;
    for (const float close : closes) {
        bars.push_back(PriceRecord{static_cast<std::int16_t>(day), close, close, close, close, 1000, 0});
        day += (day % 7 == 0) ? 3 : 1;  // day 7 (a Friday) to Monday
    }
    return bars;
}

// The bars (from 1) on which the condition holds.
std::vector<int> matchingBars(const std::string& text, const std::vector<PriceRecord>& bars,
                              std::span<const ScanRay> lines = {}) {
    const ScanConditionRead read = readScanCondition(text);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one. After a failed read the evaluation below still runs.
    EXPECT_TRUE(read.ok()) << text << ": " << read.error;
    ScanSeriesExtras extras;
    // The bars serve as their own daily days, so a line's position is counted on the same series
    // the condition is tested on.
    extras.dailyDays = bars;
    extras.lines = lines;
    const ScanEvaluation evaluation = evaluateScan(read.condition, bars, extras);
    std::vector<int> matched;
    for (int day = 1; day <= evaluation.lastDay(); ++day)
        if (evaluation.matchesOn(day)) matched.push_back(day);
    return matched;
}

// One bar is enough, since the result is either bar 1 or nothing. Grouping shows in the numbers:
// 10 - 4 - 3 is 3 from the left but 9 from the right, and 12 / 3 / 2 is 2 or 8. In "2 > 1 or 1 > 2
// and 3 > 4", letting "or" bind first would make the whole false.
TEST(ScanCondition, ReadsInTheUsualPrecedence) {
    const std::vector<PriceRecord> one = barsOfCloses({5});
    for (const char* text : {"1 + 2 * 3 = 7", "(1 + 2) * 3 = 9", "10 - 4 - 3 = 3", "12 / 3 / 2 = 2", "-2 * 3 = -6",
                             "2 - -2 = 4", "2 > 1 or 1 > 2 and 3 > 4", "not 1 > 2 and 2 > 1", "not (1 > 2 or 2 < 1)",
                             "close = 5 AND Close <> 4", "close >= 5 and close <= 5", ".5 + .5 = 1"}) {
        EXPECT_EQ(matchingBars(text, one), std::vector<int>{1}) << text;
    }
    // These must read without error and still match nothing, so an evaluation that matched every
    // bar would fail here.
    for (const char* text : {"1 > 2 or 2 > 1 and 3 > 4", "not 2 > 1", "2 < 1"})
        EXPECT_TRUE(matchingBars(text, one).empty()) << text;
}

TEST(ScanCondition, RefusesWithTheColumnWhereItStopsReading) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Columns count from 1 and point at the offending word, or one past the end when something is
    // missing there: "close > avg(50" has 14 characters, so the missing bracket is at column 15. A
    // wrong count of numbers is reported without a column. When a whole expression has the wrong
    // type, the column is where that expression starts.
    for (const Case& c : {
             Case{"close > avg(50) and rsx(14) < 30", "Unknown name rsx at column 21"},
             Case{"close > avg(50", "Missing ) at column 15"},
             Case{"avg(5, 3) > 1", "avg takes 1 number, 2 given"},
             Case{"rsi > 50", "rsi takes 1 number, 0 given"},
             Case{"mom(1, 2) > 0", "mom takes at most 1 number, 2 given"},
             Case{"dma(20) > close", "dma takes 2 numbers, 1 given"},
             Case{"envup(20, 5, 1) > close", "envup takes at most 2 numbers, 3 given"},
             Case{"close >", "Missing term at column 8"},
             Case{"close", "No comparison in the condition at column 1"},
             Case{"close > 1 and 2", "Expected a comparison at column 15"},
             Case{"(close > 1) + 2 > 1", "Expected a number at column 1"},
             Case{"close ! 1", "Bad character ! at column 7"},
             Case{"close[1.5] > 1", "Bad bar count 1.5 at column 7"},
             Case{"close[] > 1", "Missing bar count at column 7"},
             Case{"line(0) > 1", "Bad line number 0 at column 6"},
             Case{"highest(0, close) > 1", "Bad bar count 0 at column 9"},
             Case{"avg(0) > 1", "Bad period 0 for avg at column 5"},
             Case{"vma(7.5) > 1", "Bad period 7.5 for vma at column 5"},
             Case{"rsi(2) > 1", "Bad period 2 for rsi at column 5"},
             Case{"avg(x) > 1", "Missing number at column 5"},
             Case{"1 < 2 < 3", "Unexpected < at column 7"},
             Case{"close > 1 )", "Unexpected ) at column 11"},
             Case{"cross(close > 1, 2)", "Missing , at column 13"},
             Case{"", "Missing term at column 1"},
         }) {
        EXPECT_EQ(readScanCondition(c.text).error, c.error) << c.text;
    }
}

TEST(ScanCondition, NamesEachStudyOnceWithItsNumbersAsWritten) {
    // Names are folded to lower case and blanks inside the brackets dropped, so AVG(50) and
    // avg(50) become one entry. Studies keep the order in which they first appear, and line
    // numbers go into a list of their own.
    const ScanConditionRead read =
        readScanCondition("close > AVG(50) and avg(50) > avg(20) and dma(20, -3) > sar and line(2) > line(2)");
    ASSERT_TRUE(read.ok()) << read.error;
    std::vector<std::string> names;
    for (const ScanStudyTerm& term : read.condition.studies) names.push_back(term.text);
    EXPECT_EQ(names, (std::vector<std::string>{"avg(50)", "avg(20)", "dma(20,-3)", "sar"}));
    EXPECT_EQ(read.condition.lines, std::vector<int>{2});
}

TEST(ScanCondition, LooksBackAndCrossesOnlyWhereTheEarlierBarsExist) {
    const std::vector<PriceRecord> bars = barsOfCloses({1, 3, 2, 4});
    EXPECT_EQ(matchingBars("close > close[1]", bars), (std::vector<int>{2, 4}));
    EXPECT_EQ(matchingBars("close[3] = 1", bars), std::vector<int>{4});
    // A comparison with a missing value does not hold, and "not" does not turn it into a match, so
    // bar 1 stays out.
    EXPECT_EQ(matchingBars("not close[1] > 100", bars), (std::vector<int>{2, 3, 4})) << "bar 1 has no bar before";
    // A cross counts only upward: the closes pass 2.5 going up on bars 2 and 4. The fall on bar 3
    // is found by swapping the two terms, as two lines below.
    EXPECT_EQ(matchingBars("cross(close, 2.5)", bars), (std::vector<int>{2, 4})) << "bar 1 has none to cross from";
    EXPECT_EQ(matchingBars("cross(close[1], 0)", bars), std::vector<int>{}) << "close[1] has no value on bar 1";
    EXPECT_EQ(matchingBars("cross(2.5, close)", bars), std::vector<int>{3});
    EXPECT_EQ(matchingBars("highest(2, close) = 3", bars), (std::vector<int>{2, 3}));
    // The window must be full. Bars 1 and 2 also have a lowest close of 1 so far, but three bars
    // exist only from bar 3; on bar 4 the lowest is 2.
    EXPECT_EQ(matchingBars("lowest(3, close) = 1", bars), (std::vector<int>{3}));
    EXPECT_EQ(matchingBars("average(2, close) = 2.5", bars), (std::vector<int>{3}));
    EXPECT_EQ(matchingBars("average(4, close) = 2.5", bars), (std::vector<int>{4}));
    // The look-back moves the first full window on by one: on bar 2 it would need close[1] of bar
    // 1, which has no value.
    EXPECT_EQ(matchingBars("highest(2, close[1]) >= 1", bars), (std::vector<int>{3, 4}));
    EXPECT_EQ(matchingBars("close / 0 > 0 or close / 0 < 0 or close / 0 = 0", bars), std::vector<int>{})
        << "a division by 0 has no value";
    // The average is seeded on bar 3, so its first usable value is on bar 4.
    EXPECT_EQ(matchingBars("avg(3) > 0", bars), std::vector<int>{4})
        << "as the data cursor shows it, from the day after the seed";
    // The condition reads without error because reading knows nothing of the bars; a period too
    // long for them shows up only as values that are missing.
    EXPECT_EQ(matchingBars("rsi(40) > 0 or rsi(40) <= 0", bars), std::vector<int>{}) << "a period beyond the days";
}

TEST(ScanCondition, ComparesAtThePricesPrecision) {
    // 10.1f widened to double is slightly above 10.1, so a comparison in double would find the
    // close greater and never equal.
    const std::vector<PriceRecord> bars = barsOfCloses({10.1f});
    EXPECT_EQ(matchingBars("close = 10.1", bars), std::vector<int>{1});
    EXPECT_EQ(matchingBars("close > 10.1 or close < 10.1", bars), std::vector<int>{});
}

TEST(ScanCondition, ALineIsARayThroughItsTwoPointsByBarCount) {
    // Ten weekdays from Monday 01/03/83; the ray from bar 3 (price 10) through bar 5 (14):
    // 2 a bar, nothing before bar 3.
    const std::vector<PriceRecord> days = barsOfCloses({9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    // Bar 10 lies seven bars after bar 3, giving 10 + 7 * 2 = 24. Counting calendar days from day
    // 5 to day 14 would give 28.
    const ScanRay ray{static_cast<double>(days[2].day), 10, static_cast<double>(days[4].day), 14};
    const std::vector<double> values = rayValues(ray, days, days);
    EXPECT_TRUE(std::isnan(values[1]) && std::isnan(values[2]));
    EXPECT_DOUBLE_EQ(values[3], 10);
    EXPECT_DOUBLE_EQ(values[10], 24) << "across the weekend by bars, not by calendar days";
    const std::vector<ScanRay> lines{ray};
    EXPECT_EQ(matchingBars("close > line(1)", days, lines), std::vector<int>{});
    // Bar 4 is already exactly 12, and bars 1 and 2 have no value to compare, which leaves bar 3.
    EXPECT_EQ(matchingBars("line(1) < 12", days, lines), (std::vector<int>{3}));
    EXPECT_EQ(matchingBars("line(2) > 0 or line(2) <= 0", days, lines), std::vector<int>{}) << "no second line";

    // Weekly bars read the line at their last day.
    const std::vector<PriceRecord> weeks{days[4], days[9]};
    // The daily series is passed as well because the slope is per daily bar: the two weeks end on
    // daily bars 5 and 10, five steps of 2 apart.
    const std::vector<double> weekly = rayValues(ray, weeks, days);
    EXPECT_DOUBLE_EQ(weekly[1], 14);
    EXPECT_DOUBLE_EQ(weekly[2], 24);

    // Drawn right to left, the ray runs into the past from its first point.
    const ScanRay back{static_cast<double>(days[4].day), 14, static_cast<double>(days[2].day), 10};
    // The order of the points sets the direction. Bar 1 is four bars before bar 5, so 14 - 4 * 2 =
    // 6, and bar 6 lies behind the starting point.
    const std::vector<double> backward = rayValues(back, days, days);
    EXPECT_DOUBLE_EQ(backward[1], 6);
    EXPECT_TRUE(std::isnan(backward[6]));
}

TEST(ScanCondition, TheLastBarAloneDecidesAsTheWholeSeriesDoes) {
    const std::vector<PriceRecord> sample = testing::sampleSeries();
    ASSERT_GT(sample.size(), 300u);
    ScanSeriesExtras extras;
    extras.dailyDays = sample;
    // The terms include running averages such as rsi and ema, which carry earlier bars forward. A
    // shortcut for one bar must still take in that history, or its answer would drift from the
    // full evaluation.
    for (const char* text : {"close > avg(50) and rsi(14) < 60", "cross(close, ema(20)) or close[3] > close",
                             "close >= highest(20, high[1]) - 30 and volume > 0.5 * average(20, volume)",
                             "lowest(5, low) < low[2] and not cross(stok(14,3,3), stod(14,3,3))"}) {
        const ScanConditionRead read = readScanCondition(text);
        ASSERT_TRUE(read.ok()) << read.error;
        // Each of the last 40 bars taken as the last one.
        for (std::size_t end = sample.size() - 40; end <= sample.size(); ++end) {
            // The series is cut after this bar, so neither evaluation can see a later one.
            const std::span<const PriceRecord> bars(sample.data(), end);
            const int last = static_cast<int>(end);
            // The extra argument asks for the last bar alone; the call below it evaluates the
            // whole series. Both are asked about the same bar.
            EXPECT_EQ(evaluateScan(read.condition, bars, extras, last).matchesOn(last),
                      evaluateScan(read.condition, bars, extras).matchesOn(last))
                << text << " on bar " << last;
        }
    }
}

}  // namespace
}  // namespace vsl::chart
