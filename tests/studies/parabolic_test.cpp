#include "chart/studies/parabolic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "shared/number_text.h"
#include "tests/studies/study_test_data.h"

namespace vsl::chart {
namespace {

PriceRecord bar(float high, float low, float close) {
    PriceRecord day;
    day.open = close;
    day.high = high;
    day.low = low;
    day.close = close;
    return day;
}

TEST(Parabolic, FactorRunsInStepsAndTheLimitClipsOnlyWhatPassesIt) {
    // A new high every day and lows far below: the stop is held at the low of 1 and every
    // day adds the step. Ten additions of 0.02 in single precision stay just below 0.2.
    std::vector<PriceRecord> days;
    for (int k = 0; k < 13; ++k) days.push_back(bar(100.0f + static_cast<float>(k), 1, 50.0f + static_cast<float>(k)));
    ParabolicWalk walk(days[0], days[1], {});
    ASSERT_TRUE(walk.rising());
    EXPECT_EQ(walk.stop(), 1);
    EXPECT_EQ(walk.factor(), 2.0f / 100.0f);
    float expected = 2.0f / 100.0f;
    for (std::size_t i = 1; i < days.size(); ++i) {
        SCOPED_TRACE("day " + std::to_string(i + 1));
        EXPECT_EQ(walk.advance(days[i], days[i - 1]), StopMark::Rising);
        expected = expected + 2.0f / 100.0f;
        if (expected > 0.2f) expected = 0.2f;
        EXPECT_EQ(walk.factor(), expected);
        EXPECT_EQ(walk.stop(), 1);
    }
    // Day 10 holds ten 0.02s added up: below the limit, not clipped; day 11 is clipped.
    ParabolicWalk again(days[0], days[1], {});
    for (std::size_t i = 1; i <= 9; ++i) again.advance(days[i], days[i - 1]);
    EXPECT_LT(again.factor(), 0.2f);
    EXPECT_GT(again.factor(), 0.1999999f);
    again.advance(days[10], days[9]);
    EXPECT_EQ(again.factor(), 0.2f);
}

TEST(Parabolic, StartSideComesFromTheFirstTwoCloses) {
    struct StartCase {
        const char* label;
        PriceRecord first, second;
        bool rising;
        float stop;
    };
    // By hand from the rule each label states.
    const StartCase cases[] = {
        {"rising closes: below, at day 1's low", bar(12, 8, 10), bar(13, 9, 11), true, 8},
        {"equal closes start rising", bar(12, 8, 10), bar(13, 9, 10), true, 8},
        {"falling closes: above, at day 1's high", bar(12, 8, 10), bar(11, 7, 9), false, 12},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.label);
        const ParabolicWalk walk(c.first, c.second, {});
        EXPECT_EQ(walk.rising(), c.rising);
        EXPECT_EQ(walk.stop(), c.stop);
    }
}

TEST(Parabolic, ReversalJumpsToTheStretchExtremeAndHoldsBackOneStep) {
    // Worked by hand with the defaults (single precision throughout):
    // day 2: hi 11, af .04, 9 + R(.08) = 9.08 crosses day 1's low 9: held at 9 (no reversal);
    // day 3: hi 12, af .06, 9 + R(.18) = 9.18;
    // day 4: 9.18 + R(.06 x 2.82) = 9.35 crosses the low of 8, below 9.18: turns falling at
    //        hi = 12, af back to .02;
    // day 5: new low 7 but the day after a reversal adds nothing: 12 + R(.02 x -5) = 11.9;
    // day 6: new low 6 adds the step: 11.9 + R(.04 x -5.9) = 11.66.
    const std::vector<PriceRecord> days = {bar(10, 9, 9.5f),    bar(11, 10, 10.5f), bar(12, 11, 11.5f),
                                           bar(11.5f, 8, 8.5f), bar(10, 7, 7.5f),   bar(9, 6, 6.5f)};
    const ParabolicStudy study = parabolicStudy(days, {});
    const float day3 = 9.0f + 0.18f;
    const float day5 = 12.0f + (-0.1f);
    const float day6 = day5 + (-0.24f);
    EXPECT_EQ(study.line.values, (std::vector<float>{0, 9, 9, day3, 12, day5, day6}));
    EXPECT_EQ(study.line.firstDay, 1);
    EXPECT_EQ(study.line.firstStoredDay, 2);
    using enum StopMark;
    const std::vector<StopMark> marks(study.marks.begin() + 2, study.marks.end());
    EXPECT_EQ(marks, (std::vector<StopMark>{Rising, Rising, TurnedFalling, Falling, Falling}));

    ParabolicWalk walk(days[0], days[1], {});
    const float factors[] = {0.04f, 0.06f, 0.02f, 0.02f, 0.04f};
    for (std::size_t i = 1; i < days.size(); ++i) {
        walk.advance(days[i], days[i - 1]);
        EXPECT_FLOAT_EQ(walk.factor(), factors[i - 1]) << "day " << i + 1;
    }
}

TEST(Parabolic, TurnsBackToRisingAtTheLowestLow) {
    // Falling from day 1's high of 20; day 4 rallies through the stop and the stop drops to
    // the stretch's lowest low, 15, drawn as a point in the rising colour.
    const std::vector<PriceRecord> days = {bar(20, 18, 19), bar(19, 17, 18), bar(18, 15, 16), bar(25, 22, 24),
                                           bar(26, 23, 25)};
    const ParabolicStudy study = parabolicStudy(days, {});
    EXPECT_EQ(study.marks[4], StopMark::TurnedRising);
    EXPECT_EQ(study.line.values[4], 15);
    EXPECT_EQ(study.marks[5], StopMark::Rising);
}

TEST(Parabolic, HundredthsRoundHalvesToEven) {
    struct RoundCase {
        float value, expected;
    };
    // By hand: hundredths, an exact half (0.125, 0.375) to the even hundredth.
    const RoundCase cases[] = {
        {0.125f, 0.12f}, {0.375f, 0.38f}, {-0.125f, -0.12f}, {0.1692f, 0.17f}, {-0.236f, -0.24f}, {0, 0},
    };
    for (const RoundCase& c : cases) EXPECT_EQ(roundToHundredths(c.value), c.expected) << c.value;
}

TEST(Parabolic, HundredthsAgreeWithTheSharedHalfEvenRule) {
    // The fast rounding against the program's one rounding helper, over random products of
    // every size and over every exact half from -1000 to 1000 hundredths.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-30, 40);
    const auto plain = [](float value) {
        return static_cast<float>(roundHalfEven(static_cast<double>(value * 100.0f))) / 100.0f;
    };
    for (int k = 0; k < 200000; ++k) {
        const float value = std::ldexp(mantissa(random), exponent(random));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(roundToHundredths(value)), std::bit_cast<std::uint32_t>(plain(value)))
            << value;
    }
    for (int half = -200001; half <= 200001; half += 2) {
        const float value = static_cast<float>(half) / 200.0f;
        ASSERT_EQ(roundToHundredths(value), plain(value)) << value;
    }
}

TEST(Parabolic, FewerThanTwoDaysComputeNothing) {
    EXPECT_FALSE(parabolicStudy({}, {}).line.computed());
    const std::vector<PriceRecord> one = {bar(2, 1, 1.5f)};
    EXPECT_FALSE(parabolicStudy(one, {}).line.computed());
}

TEST(Parabolic, StopMovesInHundredthsExceptAtReversalsAndClamps) {
    const std::vector<PriceRecord> days = testing::sampleSeries();
    ASSERT_GT(days.size(), 100u);
    const ParabolicStudy study = parabolicStudy(days, {});
    int stepped = 0;
    for (std::size_t i = 2; i < study.line.values.size(); ++i) {
        const float stop = study.line.values[i];
        const PriceRecord& today = days[i - 1];
        const PriceRecord& yesterday = days[i - 2];
        const bool atPrice = stop == today.low || stop == yesterday.low || stop == today.high || stop == yesterday.high;
        if (study.marks[i] == StopMark::TurnedFalling || study.marks[i] == StopMark::TurnedRising || atPrice) continue;
        const double hundredths = (static_cast<double>(stop) - study.line.values[i - 1]) * 100;
        EXPECT_NEAR(hundredths, std::round(hundredths), 0.02) << "day " << i;
        ++stepped;
    }
    EXPECT_GT(stepped, 100);
}

}  // namespace
}  // namespace vsl::chart

namespace vsl::chart {
namespace {

// The study's loop (on the rounding instruction where the processor has one) against the
// walk stepped one day at a time, which rounds by the float addition: the same stops and
// marks to the bit, for short and long walks and several factor sets.
TEST(ParabolicStudy, LoopMatchesTheWalkSteppedDayByDay) {
    const std::vector<PriceRecord> walk = testing::randomWalk(5000, 23);
    const ParabolicFactors factorSets[] = {{}, {0.01f, 0.01f, 0.1f}, {0.05f, 0.03f, 0.5f}, {0.2f, 0.2f, 0.2f}};
    for (const ParabolicFactors& factors : factorSets) {
        for (std::size_t length : {2, 3, 7, 40, 5000}) {
            const std::span<const PriceRecord> days(walk.data(), length);
            const ParabolicStudy study = parabolicStudy(days, factors);
            ParabolicWalk stepped(days[0], days[1], factors);
            ASSERT_EQ(std::bit_cast<std::uint32_t>(study.line.values[1]), std::bit_cast<std::uint32_t>(stepped.stop()));
            for (std::size_t i = 2; i <= length; ++i) {
                const StopMark mark = stepped.advance(days[i - 1], days[i - 2]);
                ASSERT_EQ(study.marks[i], mark) << length << " days, day " << i;
                ASSERT_EQ(std::bit_cast<std::uint32_t>(study.line.values[i]),
                          std::bit_cast<std::uint32_t>(stepped.stop()))
                    << length << " days, day " << i;
            }
        }
    }
}

}  // namespace
}  // namespace vsl::chart
