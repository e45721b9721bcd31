/*
 * Checks the momentum study, the change in close over a period, against hand-worked tables and a
 * plain reference loop. momentum() returns a line indexed by day from 1, the extremes of the
 * changes and a scale, which the label functions then read. The reference fills in values and
 * extremes only, so the bit-level comparison covers just those. Typed periods and periods that do
 * not fit the series have their own tests.
 */
#include "chart/studies/momentum.h"
#include "chart/study_screens/study_frames.h"
#include "chart/study_screens/study_labels.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/studies/study_parameters.h"
#include "tests/studies/study_test_data.h"

namespace vsl::chart {
namespace {

// expected has one element more than closes, because slot 0 stands before day 1; days not computed
// hold 0. The extremes start from 0, so a falling market has highest 0.
struct MomentumCase {
    const char* label;
    std::vector<float> closes;
    float period;
    std::vector<float> expected;  // indexed by day
    int firstStoredDay;
    float highest, lowest, zeroLabelY;
    const char* source;
};

TEST(Momentum, DifferencesOverThePeriod) {
    const MomentumCase cases[] = {
        {"worked example",
         {10, 12, 11, 15, 13},
         2,
         {0, 0, 0, 1, 3, 2},
         4,
         3,
         0,
         256,
         "worked example: days 3-5 are 1, 3, 2; the 0 label at 350 - INT(3 / 3 x 94)"},
        {"falling market: the zero line along the top",
         {5, 4, 3, 2, 1},
         1,
         {0, 0, -1, -1, -1, -1},
         3,
         0,
         -1,
         350,
         "by hand: highest stays 0"},
        {"a half period rounds each day index to even",
         {1, 2, 4, 8, 16, 32},
         2.5f,
         {0, 0, 0, 0, 6, 14, 24},
         5,
         24,
         0,
         256,
         "by hand: from round(3.5) = 4, looking back to round(1.5), round(2.5), round(3.5); the first segment joins day 4 "
         "to day 5, not the uncomputed day 3 to day 4"},
        {"a look-back before day 1 is not computed",
         {1, 2, 4, 8},
         1.5f,
         {0, 0, 0, 2, 6},
         4,
         6,
         0,
         256,
         "by hand: day 2 would look back to round(0.5) = day 0"},
        {"a period of all days: empty scale opened to -1 .. 1",
         {1, 2, 3},
         3,
         {0, 0, 0, 0},
         5,
         0,
         0,
         303,
         "by hand: nothing to compute; 0 label half way"},
        {"no change at all", {7, 7, 7}, 1, {0, 0, 0, 0}, 3, 0, 0, 303, "by hand: flat at 0"},
    };
    for (const MomentumCase& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " (" + c.source + ")");
        const Momentum study = momentum(c.closes, c.period);
        ASSERT_TRUE(study.line.computed());
        EXPECT_EQ(study.line.values, c.expected);
        EXPECT_EQ(study.line.firstStoredDay, c.firstStoredDay);
        // The first computed day is one before the first stored day. A period of all days puts it
        // past the end: 3 closes give firstDay 4, and the line still counts as computed.
        EXPECT_EQ(study.line.firstDay, c.firstStoredDay - 1);
        EXPECT_EQ(study.highest, c.highest);
        EXPECT_EQ(study.lowest, c.lowest);
        EXPECT_EQ(zeroLabelY(study.scale, kStudyPane), c.zeroLabelY);
        // Holds in the flat rows too, where both extremes are 0; there the 0 label sits half way,
        // at 350 - 47 = 303.
        EXPECT_LT(study.scale.bottom, study.scale.top);
    }
}

// Day 3 has the change 11 - 10 = 1 in line.values but reads 0 here, since storing starts at day 4.
TEST(Momentum, StoredDaysStartOneAfterTheFirstComputed) {
    const Momentum study = momentum(std::vector<float>{10, 12, 11, 15, 13}, 2);
    EXPECT_EQ(storedValuesOf(study.line, 5), (std::vector<float>{0, 0, 0, 0, 3, 2}));
    EXPECT_EQ(momentumLowLabel(study), " 0");
    EXPECT_EQ(momentumHighLabel(study), " 3");
}

TEST(Momentum, PeriodDefaultsToFourteenAndIsKeptAsTyped) {
    struct PeriodCase {
        const char* typed;
        int dayCount;
        float expected;  // 0: refused
    };
    // Text without a number gives 14, and the day limit applies to that default too: empty text
    // with 10 days is refused because 14 exceeds 10.
    const PeriodCase cases[] = {
        {"", 150, 14},   {"X", 150, 14}, {"2.5", 150, 2.5f}, {"150", 150, 150},
        {"151", 150, 0}, {"", 10, 0},    {"0.5", 150, 0},    {"-2", 150, 0},
    };
    for (const PeriodCase& c : cases)
        EXPECT_EQ(readStudyParameter(StudyId::Momentum, 0, c.typed, c.dayCount).value_or(0), c.expected) << c.typed;
}

// The plain loop for a whole period: each day's change, the extremes kept one day at a
// time from 0.
Momentum plainMomentum(const std::vector<float>& closes, int period) {
    Momentum study;
    study.line.values.assign(closes.size() + 1, 0.0f);
    // Day i is closes[i - 1], so period 2 starts at day 3 with closes[2] - closes[0]. A period
    // equal to the length makes no pass.
    for (std::size_t i = static_cast<std::size_t>(period) + 1; i <= closes.size(); ++i) {
        const float change = closes[i - 1] - closes[i - 1 - static_cast<std::size_t>(period)];
        study.line.values[i] = change;
        if (change > study.highest) study.highest = change;
        if (change < study.lowest) study.lowest = change;
    }
    return study;
}

// Tells 0 from -0, which == treats as equal.
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// Eight days at a time, each lane with its own extremes: the same values and extremes to
// the bit as the plain loop, over lengths around the eight-day step, periods 1 and 2 and
// the whole length (and one beyond it, which computes nothing), and series that only fall, only rise or stay flat.
TEST(Momentum, EightDaysAtATimeMatchThePlainLoopBitForBit) {
    const std::vector<float> walk = testing::closesOf(testing::randomWalk(1000, 5));
    std::vector<float> falling, rising, flat;
    // These steps are exact in float. The changes in rising grow daily, so its highest falls on
    // the last day, where a dropped remainder of the eight-day step would show.
    for (int k = 0; k < 40; ++k) {
        falling.push_back(100.0f - 0.5f * static_cast<float>(k));
        rising.push_back(10.0f + 0.25f * static_cast<float>(k * k));
        flat.push_back(42.5f);
    }
    // A failed ASSERT returns from this lambda only, so the loops below go on.
    const auto expectSame = [](const std::vector<float>& closes, int period) {
        const Momentum fast = momentum(closes, static_cast<float>(period));
        const std::string where = std::to_string(closes.size()) + " days, period " + std::to_string(period);
        if (period > static_cast<int>(closes.size())) {
            ASSERT_TRUE(fast.line.values.empty()) << where;  // a period beyond the days computes nothing
            return;
        }
        const Momentum plain = plainMomentum(closes, period);
        ASSERT_EQ(fast.line.values, plain.line.values) << where;
        ASSERT_EQ(bitsOf(fast.highest), bitsOf(plain.highest)) << where;
        ASSERT_EQ(bitsOf(fast.lowest), bitsOf(plain.lowest)) << where;
    };
    const std::vector<float>* const allSeries[] = {&walk, &falling, &rising, &flat};
    for (const std::vector<float>* series : allSeries) {
        for (std::size_t length = 1; length <= 40; ++length) {
            const std::vector<float> some(series->begin(), series->begin() + static_cast<std::ptrdiff_t>(length));
            const int whole = static_cast<int>(length);
            // whole - 1 leaves one change, whole leaves none, and whole + 1 takes the empty
            // branch, as do 7 to 9 on shorter series. At length 1, whole - 1 is 0 and is skipped.
            for (int period : {1, 2, 7, 8, 9, whole - 1, whole, whole + 1})
                if (period >= 1) expectSame(some, period);
        }
    }
    for (int period : {1, 2, 14, 100, 999, 1000}) expectSame(walk, period);
}

TEST(Momentum, PeriodsOutsideTheSeriesComputeNothing) {
    const std::vector<float> closes = {1, 2, 3};
    EXPECT_FALSE(momentum(closes, 0.5f).line.computed());
    EXPECT_FALSE(momentum(closes, 3.5f).line.computed());
    EXPECT_FALSE(momentum({}, 1).line.computed());
}

}  // namespace
}  // namespace vsl::chart
