/*
 * Covers two studies built on volume: an average of closes weighted by volume over a moving
 * window, and a running total that adds a day's volume when the close rises and subtracts it when
 * the close falls. Both give lines whose values are indexed by day from 1, with slot 0 as padding,
 * and whose firstStoredDay comes one day after firstDay. The typed period, the range text and the
 * zero label are checked along with them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/studies/on_balance_volume.h"
#include "chart/studies/study_parameters.h"
#include "chart/studies/volume_weighted_average.h"
#include "chart/study_screens/study_frames.h"
#include "chart/study_screens/study_labels.h"
#include "tests/studies/study_test_data.h"

namespace vsl::chart {
namespace {

using testing::daysOfCloses;

TEST(VolumeWeightedAverage, WeighsEachCloseByItsVolume) {
    struct WeightedCase {
        const char* label;
        std::vector<PriceRecord> days;
        int period;
        std::vector<float> expected;  // indexed by day, seed included
        const char* source;
    };
    // In the second case day 3 weighs 20 x 3 and 30 x 0, so 60 / 3 = 20; day 5 is 50 x 2 / 2 = 50,
    // as the held 20 does not enter the sums. A refused period and a seed window without volume
    // both give an empty vector, not zeros.
    const WeightedCase cases[] = {
        {"window drifts",
         daysOfCloses({10, 20, 30}, {1, 3, 1}),
         2,
         {0, 0, 17.5f, 22.5f},
         "by hand: 70 / 4, then (70 - 10 + 30) / 4"},
        {"a window without volume keeps the last average until volume returns",
         daysOfCloses({10, 20, 30, 40, 50}, {1, 3, 0, 0, 2}),
         2,
         {0, 0, 17.5f, 20, 20, 50},
         "by hand: day 4 has V = 0 and holds day 3's 20"},
        {"period 1 with a day without volume",
         daysOfCloses({10, 20, 30}, {1, 0, 4}),
         1,
         {0, 10, 10, 30},
         "by hand: the held value bridges day 2"},
        {"period of all days", daysOfCloses({10, 20}, {1, 1}), 2, {0, 0, 15}, "by hand: (10 + 20) / 2, seed only"},
        {"seed window without volume draws nothing",
         daysOfCloses({10, 20, 30}, {0, 0, 5}),
         2,
         {},
         "a zero sum at the first day"},
        {"period above the days", daysOfCloses({10, 20}, {1, 1}), 3, {}, "refused"},
    };
    for (const WeightedCase& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " (" + c.source + ")");
        const StudyLine line = volumeWeightedAverage(c.days, c.period);
        EXPECT_EQ(line.values, c.expected);
        if (!c.expected.empty()) {
            // With period 2 the seed is day 2, the first with a full window, and stored values
            // begin at day 3.
            EXPECT_EQ(line.firstDay, c.period);
            EXPECT_EQ(line.firstStoredDay, c.period + 1);
        }
    }
}

TEST(VolumeWeightedAverage, PeriodDefaultsToEightAndMustBeWhole) {
    struct PeriodCase {
        const char* typed;
        int dayCount;
        int expected;  // 0: refused
    };
    // The default 8 meets the same limit as a typed period: with 7 days it is refused, not
    // shortened. A period equal to the day count passes, and 2.5 is refused instead of rounded.
    const PeriodCase cases[] = {
        {"", 150, 8}, {"ABC", 150, 8}, {"12", 150, 12}, {"150", 150, 150}, {"151", 150, 0},
        {"", 7, 0},   {"2.5", 150, 0}, {"0.5", 150, 0}, {"-3", 150, 0},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(readStudyParameter(StudyId::VolumeWeightedAverage, 0, c.typed, c.dayCount).value_or(0), c.expected);
    }
}

TEST(OnBalanceVolume, AddsOnHigherClosesSubtractsOnLowerOnes) {
    // 10, 11, 11, 9 with volumes 100..400: totals 0 (day 1, not stored), 200, 200, -200.
    const OnBalanceVolume study = onBalanceVolume(daysOfCloses({10, 11, 11, 9}, {100, 200, 300, 400}));
    // Day 1 has no earlier close, so its volume of 100 is left out; the equal close of day 3 keeps
    // the total at 200, and day 4 takes off 400.
    EXPECT_EQ(study.line.values, (std::vector<float>{0, 0, 200, 200, -200}));
    EXPECT_EQ(study.line.firstDay, 1);
    EXPECT_EQ(study.line.firstStoredDay, 2);
    EXPECT_EQ(study.highest, 200);
    EXPECT_EQ(study.lowest, -200);
    EXPECT_EQ(onBalanceRangeText(study), "On Balance Volume Range =  200 to -200 .");
    // margin = abs(400 x 0.05): the pane runs from -220 to 220 and 0 sits half way down.
    EXPECT_EQ(study.scale.bottom, -220);
    EXPECT_EQ(study.scale.top, 220);
    EXPECT_EQ(zeroLabelY(study.scale, kStudyPane), 350 - 47);
}

TEST(OnBalanceVolume, MaskedStepsMatchThePlainLoopOnARandomWalk) {
    // Equal closes and days without volume included; compared bit for bit, zeros' signs too.
    const std::vector<PriceRecord> days = testing::randomWalk(20000, 29);
    const OnBalanceVolume study = onBalanceVolume(days);
    // A float summed in day order, because another precision or order could change the last bits.
    float total = 0;
    int equalDays = 0;
    // i is the day number, so days[i - 1] is that day; day 1 has no predecessor to compare with.
    for (std::size_t i = 2; i <= days.size(); ++i) {
        const float close = days[i - 1].close, previous = days[i - 2].close;
        if (close > previous) total = total + days[i - 1].volume;
        if (close < previous) total = total - days[i - 1].volume;
        equalDays += close == previous;
        // Comparing the floats themselves would take -0 and 0 as equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(study.line.values[i]), std::bit_cast<std::uint32_t>(total)) << i;
    }
    // Without equal closes in the walk, the case that leaves the total alone would go untested.
    EXPECT_GT(equalDays, 10);
}

TEST(OnBalanceVolume, ScalesThatWouldBeEmptyOrFarFromZero) {
    struct ScaleCase {
        const char* label;
        std::vector<PriceRecord> days;
        bool computed;
        float highest, lowest, bottom, top;
        bool zeroLabelShown;
        const char* source;
    };
    // The margin is 5% of highest - lowest; on a flat line it is 5% of the value's size, or 1 when
    // that value is 0. The highest leaves out day 1's total of 0, or the falling market would
    // report 0 instead of -2,000,000.
    const ScaleCase cases[] = {
        {"one day computes nothing", daysOfCloses({10}, {5}), false, 0, 0, 0, 0, false, "nothing computed"},
        {"no day", {}, false, 0, 0, 0, 0, false, "nothing computed"},
        {"equal closes: flat at 0, opened to -1 .. 1", daysOfCloses({10, 10, 10}, {5, 5, 5}), true, 0, 0, -1, 1, true,
         "by hand: every total 0"},
        {"one falling day: every total -100, opened by 5%", daysOfCloses({10, 9}, {0, 100}), true, -100, -100, -105,
         -95, false, "by hand: 5 % of 100 either side"},
        {"falling market far below zero keeps its own highest",
         daysOfCloses({10, 9, 8, 7}, {0, 2'000'000, 2'000'000, 2'000'000}), true, -2'000'000, -6'000'000,
         -6'000'000 - 200'000, -2'000'000 + 200'000, false,
         "by hand: -2,000,000 a day; 5 % of the 4,000,000 range either side"},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " (" + c.source + ")");
        const OnBalanceVolume study = onBalanceVolume(c.days);
        ASSERT_EQ(study.line.computed(), c.computed);
        if (!c.computed) continue;
        EXPECT_EQ(study.highest, c.highest);
        EXPECT_EQ(study.lowest, c.lowest);
        EXPECT_EQ(study.scale.bottom, c.bottom);
        EXPECT_EQ(study.scale.top, c.top);
        // When zero lies outside the scale, as with -105 to -95, the label's y has to come out
        // beyond 350, which counts as not shown.
        EXPECT_EQ(zeroLabelY(study.scale, kStudyPane) <= 350, c.zeroLabelShown) << zeroLabelY(study.scale, kStudyPane);
    }
}

}  // namespace
}  // namespace vsl::chart
