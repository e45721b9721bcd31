/*
 * Checks the arithmetic behind a chart's volume pane: rounding of the grid step, headroom above
 * the largest value, short axis labels with their position, and the moving average of volume. The
 * tests call free functions with fixed inputs and share no state. Comparisons are exact, even on
 * floats, so a change in the order of float operations can fail them.
 */
#include "chart/studies/volume_math.h"
#include "chart/study_screens/study_frames.h"
#include "chart/study_screens/study_labels.h"

#include <gtest/gtest.h>

#include <random>

namespace vsl::chart {
namespace {

// The rounding unit depends on the length of the number's text, which includes a leading blank, so
// 1234.5 counts as five characters and drops to 1230.
TEST(VolumePane, RoundedGridStep) {
    struct Case {
        float value, expected;
        const char* source;
    };
    const Case cases[] = {
        {7.5f, 7.5f, "text of FIX is 2 long: unchanged"},
        {1234.5f, 1230, "length 5: a multiple of 10"},
        {12345, 10000, "length 6: a multiple of 10,000"},
        {876543, 870000, "length 7"},
        {12500, 10000, "half of a largest volume of 25000"},
        {450, 450, "half of 900"},
        {99, 90, "length 3"},
        {2.5e7f, 2.5e7f, "exponent text is long: multiple of 10,000"},
    };
    for (const Case& c : cases) EXPECT_EQ(roundedGridStep(c.value), c.expected) << c.source;
}

TEST(VolumePane, ScalesAndLabels) {
    EXPECT_EQ(volumeScaleTop(25000), 25000 + 25000 * 0.1f + 1);
    EXPECT_EQ(openInterestScaleTop(1000), 1000 + 1000 * 0.05f);
    // Every label fits in the seven characters between x 590 and the screen's edge.
    const struct {
        float y;
        const char* label;
    } labels[] = {
        {10000, "10000"},  // no leading blank
        {450.7f, "450"},
        {999999, "999999"},  // six digits as they are
        {1000000, "1M"},
        {2e7f, "20M"},
        {18220000, "18.2M"},  // the daily sample's upper grid line
        {9110000, "9.11M"},
        {1822000, "1.82M"},
        {151000000, "151M"},
        {999600000, "1B"},  // rounds up into the next unit
        {1.5e9f, "1.5B"},
        {912345678912.f, "912B"},
        {2e12f, "2E+12"},  // beyond any volume: the number text
        {0, "0"},
    };
    for (const auto& c : labels) {
        EXPECT_EQ(paneLabelText(c.y), c.label) << c.y;
        EXPECT_LE(std::string(c.label).size(), 7u) << c.y;
    }
    EXPECT_EQ(paneLabelY(0, 100, kStudyPane), 255.0f);
    EXPECT_EQ(paneLabelY(50, 100, kStudyPane), 302.0f);
    // 27501 is the scale top for a largest volume of 25000. The full scale spans 94, since half of
    // it moved the label by 47 above, and 10000 / 27501 * 94 gives 34.18.
    EXPECT_EQ(paneLabelY(10000, 27501, kStudyPane), 289.0f) << "255 + 34.18, rounded";
}

TEST(VolumeAverage, RunningSumAgainstThePlainLoop) {
    std::mt19937 random(20261222);
    std::uniform_real_distribution<float> volume(0, 1e6f);
    std::vector<float> volumes(300);
    for (float& v : volumes) v = std::floor(volume(random));
    for (const int period : {1, 3, 20, 296, 300}) {
        const std::vector<float> averages = movingVolumeAverage(volumes, period);
        ASSERT_EQ(averages.size(), volumes.size());
        float sum = 0;
        for (int k = 0; k < period; ++k) sum += volumes[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(period); ++i) ASSERT_EQ(averages[i], 0.0f);
        EXPECT_EQ(averages[static_cast<std::size_t>(period - 1)], sum / static_cast<float>(period));
        for (std::size_t i = static_cast<std::size_t>(period); i < volumes.size(); ++i) {
            // At the long periods the sum can pass 2^24, where a float no longer holds every whole
            // number, so the day that leaves must be subtracted before the new one is added for
            // the results to match exactly.
            sum = sum - volumes[i - static_cast<std::size_t>(period)];
            sum = sum + volumes[i];
            ASSERT_EQ(averages[i], sum / static_cast<float>(period)) << "period " << period << " day " << i + 1;
        }
    }
}

TEST(VolumeAverage, PeriodsThatDoNotFitGiveNothing) {
    const std::vector<float> three = {1, 2, 3};
    EXPECT_TRUE(movingVolumeAverage(three, 0).empty());
    EXPECT_TRUE(movingVolumeAverage(three, 4).empty());
    EXPECT_TRUE(movingVolumeAverage({}, 1).empty());
    // A period as long as the series fills just the last entry, (1 + 2 + 3) / 3 = 2; the days
    // before it stay 0.
    EXPECT_EQ(movingVolumeAverage(three, 3), (std::vector<float>{0, 0, 2}));
    EXPECT_EQ(movingVolumeAverage(std::vector<float>{100, 200, 300, 400}, 2), (std::vector<float>{0, 150, 250, 350}));
}

}  // namespace
}  // namespace vsl::chart
