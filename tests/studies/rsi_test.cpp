/*
 * Checks the relative strength index from the computed line through the limits on a typed period
 * to the labels and caption of its pane. Line values are indexed by day from 1 with slot 0 unused,
 * so six closes give seven values. They are compared exactly, which is why the expected numbers
 * are formed in float arithmetic too.
 */
#include "chart/studies/rsi.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "chart/studies/study_parameters.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_captions.h"
#include "chart/study_screens/study_frames.h"

namespace vsl::chart {
namespace {

TEST(RelativeStrength, RisingClosesGiveNinetyNinePointZeroOneEveryDay) {
    std::vector<float> closes;
    for (int k = 1; k <= 30; ++k) closes.push_back(static_cast<float>(k));
    const StudyLine line = relativeStrengthIndex(closes, 14);
    ASSERT_TRUE(line.computed());
    // Fourteen closes hold only 13 changes, yet they seed the averages on day 14. That day has a
    // value in the line, but its stored value is still 0.
    EXPECT_EQ(line.firstDay, 14);
    EXPECT_EQ(line.firstStoredDay, 15);
    const float flat = 100.0f - 100.0f / 101.0f;  // RS = 100 when there is no loss
    for (int day = 14; day <= 30; ++day) EXPECT_EQ(line.values[static_cast<std::size_t>(day)], flat) << day;
    for (int day = 0; day <= 14; ++day) EXPECT_EQ(line.storedValue(day), 0) << day;
    EXPECT_NEAR(flat, 99.0099, 1e-4);
}

TEST(RelativeStrength, SeedAndRunningAveragesWorkedByHand) {
    // n = 4: seed gains +2, losses 1 and 0 (the equal close is a loss of 0), both over 4;
    // then U = (3 U + gain) / 4 and D = (3 D + loss) / 4.
    const std::vector<float> closes = {10, 12, 11, 11, 13, 12};
    const auto index = [](float gains, float losses) { return 100.0f - 100.0f / (gains / losses + 1.0f); };
    // The seed gives 0.5 / 0.25 = 2, so day 4 is 100 - 100 / 3 = 66.67. Day 5 has 0.875 / 0.1875,
    // about 82.35, and day 6 has 0.65625 / 0.390625 = 1.68, about 62.69.
    float gains = 2.0f / 4.0f, losses = 1.0f / 4.0f;
    const float day4 = index(gains, losses);
    gains = (3.0f * gains + 2.0f) / 4.0f;
    losses = (3.0f * losses + 0.0f) / 4.0f;
    const float day5 = index(gains, losses);
    gains = (3.0f * gains + 0.0f) / 4.0f;
    losses = (3.0f * losses + 1.0f) / 4.0f;
    const float day6 = index(gains, losses);
    EXPECT_EQ(relativeStrengthIndex(closes, 4).values, (std::vector<float>{0, 0, 0, 0, day4, day5, day6}));
    EXPECT_NEAR(day4, 66.6667, 1e-3);
}

TEST(RelativeStrength, PeriodMustLeaveRoomForTheAverages) {
    struct PeriodCase {
        const char* typed;
        int dayCount;
        int expected;  // 0: refused
        const char* why;
    };
    // A period n is accepted from 4 up to dayCount - n - 2, tested after rounding: 14.5 becomes 14
    // and just fits 30 days.
    const PeriodCase cases[] = {
        {"14", 30, 14, "14 <= 30 - 14 - 2"},
        {"15", 30, 0, "15 > 30 - 15 - 2"},
        {"3", 30, 0, "below 4"},
        {"4", 30, 4, "the smallest"},
        {"3.5", 30, 4, "rounded, halves to even"},
        {"14.5", 30, 14, "rounded, halves to even"},
        {"", 30, 0, "nothing typed reads 0"},
        {"4", 9, 0, "4 > 9 - 4 - 2"},
        {"4", 10, 4, "4 <= 10 - 4 - 2"},
    };
    // A refusal comes back empty and turns into 0, which no accepted period can be.
    for (const PeriodCase& c : cases)
        EXPECT_EQ(readStudyParameter(StudyId::RelativeStrength, 0, c.typed, c.dayCount).value_or(0), c.expected)
            << c.typed << ": " << c.why;
}

TEST(RelativeStrength, LabelsAndCaption) {
    const StudyEntry& rsi = studyEntry(StudyId::RelativeStrength);
    const PaneScale scale{rsi.drawing.bottom, rsi.drawing.top};
    EXPECT_EQ(levelLabelY(75, scale, kStudyPane), 326);
    EXPECT_EQ(levelLabelY(50, scale, kStudyPane), 303);
    EXPECT_EQ(levelLabelY(25, scale, kStudyPane), 281);
    // The caption cuts the value to a whole number and does not round it: 56.7 shows as 56.
    for (const auto& [period, last, caption] : {std::tuple{14.0f, 56.7f, " 14 per. RSI = 56"},
                                                std::tuple{5.0f, 100.0f - 100.0f / 101.0f, " 5 per. RSI = 99"}}) {
        const std::vector<float> line = {0, last};
        const OutputSeries series[] = {{line}};
        EXPECT_EQ(captionText(rsi, StudyParameters::of({{period}}), series), caption);
    }
}

// The calculation has its own, wider limits, apart from those on typed input: a period of 0 or one
// above the number of closes leaves the line uncomputed.
TEST(RelativeStrength, PeriodsOutsideTheSeriesComputeNothing) {
    const std::vector<float> closes = {1, 2, 3};
    EXPECT_FALSE(relativeStrengthIndex(closes, 0).computed());
    EXPECT_FALSE(relativeStrengthIndex(closes, 4).computed());
    EXPECT_FALSE(relativeStrengthIndex({}, 1).computed());
}

}  // namespace
}  // namespace vsl::chart
