/*
 * Holds bollingerBands to hand-worked values and to plainBands, a one-day-at-a-time reference.
 * Both take closes oldest first and fill lines indexed by day number from 1, so a line has one
 * element more than there are closes. The worked examples fix the formula; the comparisons on
 * random walks then demand exactly equal floats for many lengths, periods and vector units.
 * Reading the period from typed text is checked separately through readStudyParameter.
 */
#include "chart/studies/bollinger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/studies/study_parameters.h"
#include "tests/studies/study_test_data.h"

namespace vsl::chart {
namespace {

// The plain loop: running sum of the window, then the deviation summed day by day from
// the oldest close of the window, for one day at a time.
BollingerBands plainBands(const std::vector<float>& closes, int period) {
    // Needs a period from 1 to the number of closes: the first loop reads that many closes
    // unchecked, and the period is a divisor. The callers keep to this range.
    BollingerBands bands;
    const auto n = static_cast<std::size_t>(period);
    bands.firstDay = period;
    // Days before firstDay keep this 0; with period 5, elements 0 to 4 do.
    bands.upper.assign(closes.size() + 1, 0.0f);
    bands.lower.assign(closes.size() + 1, 0.0f);
    float sum = 0;
    for (std::size_t k = 0; k < n; ++k) sum = sum + closes[k];
    for (std::size_t day = n; day <= closes.size(); ++day) {
        if (day > n) {
            // Drops the oldest close before adding the newest: for n = 3, day 4 takes off
            // closes[0] and adds closes[3]. Float sums round at each step, so another order could
            // change the last bits and break the exact comparisons.
            sum = sum - closes[day - 1 - n];
            sum = sum + closes[day - 1];
        }
        const float mean = sum / static_cast<float>(period);
        float squares = 0;
        // Here k is a day number, hence closes[k - 1]: day 5 with n = 5 reads closes[0] to
        // closes[4].
        for (std::size_t k = day - n + 1; k <= day; ++k) {
            const float distance = closes[k - 1] - mean;
            squares = squares + distance * distance;
        }
        // Divides by the period, not by one less: closes 1 to 5 have squares 4 + 1 + 0 + 1 + 4 =
        // 10, and 10 / 5 gives sqrt(2).
        const float deviation = std::sqrt(squares / static_cast<float>(period));
        bands.upper[day] = 2.0f * deviation + mean;
        bands.lower[day] = mean - 2.0f * deviation;
    }
    return bands;
}

TEST(BollingerBands, WorkedExamples) {
    struct BandCase {
        const char* label;
        std::vector<float> closes;
        int period;
        std::vector<float> upper, lower;
        const char* source;
    };
    // Kept in float because the bands are compared exactly below; a double root could round
    // differently.
    const float root2 = std::sqrt(2.0f);
    const BandCase cases[] = {
        {"closes 1 to 5, n = 5",
         {1, 2, 3, 4, 5},
         5,
         {0, 0, 0, 0, 0, 2.0f * root2 + 3},
         {0, 0, 0, 0, 0, 3 - 2.0f * root2},
         "worked example: M = 3, D = sqrt(2), 5.828 and 0.172"},
        {"n = 1 runs along the closes", {4, 2, 9}, 1, {0, 4, 2, 9}, {0, 4, 2, 9}, "by hand: D = 0"},
        {"n = 2", {1, 3, 3}, 2, {0, 0, 4, 3}, {0, 0, 0, 3}, "by hand: M 2, D 1; M 3, D 0"},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " (" + c.source + ")");
        const BollingerBands bands = bollingerBands(c.closes, c.period);
        ASSERT_TRUE(bands.computed());
        EXPECT_EQ(bands.firstDay, c.period);
        EXPECT_EQ(bands.upper, c.upper);
        EXPECT_EQ(bands.lower, c.lower);
    }
    const BollingerBands fiveDays = bollingerBands(std::vector<float>{1, 2, 3, 4, 5}, 5);
    // The expected values are rounded to three decimals, so these two need a tolerance.
    EXPECT_NEAR(fiveDays.finalUpper(), 5.828, 1e-3);
    EXPECT_NEAR(fiveDays.finalLower(), 0.172, 1e-3);
}

TEST(BollingerBands, PeriodDefaultsToTwentyAndRounds) {
    struct PeriodCase {
        const char* typed;
        int dayCount;
        int expected;  // 0: refused
    };
    const PeriodCase cases[] = {
        {"", 150, 20},   {"7.6", 150, 8}, {"2.5", 150, 2}, {"150", 150, 150},
        {"151", 150, 0}, {"", 10, 0},     {"0.3", 150, 0}, {"-4", 150, 0},
    };
    // A refusal comes back as an empty optional, which value_or turns into the table's 0.
    for (const PeriodCase& c : cases)
        EXPECT_EQ(readStudyParameter(StudyId::BollingerBands, 0, c.typed, c.dayCount).value_or(0), c.expected)
            << c.typed;
}

TEST(BollingerBands, SideBySideWindowsMatchThePlainLoopBitForBit) {
    const std::vector<PriceRecord> walk = testing::randomWalk(1003, 7);
    const std::vector<float> closes = testing::closesOf(walk);
    // The last period is the whole walk and leaves a single day to compute.
    for (int period : {1, 2, 3, 15, 16, 17, 20, 31, 33, 50, 200, 1003}) {
        SCOPED_TRACE("period " + std::to_string(period));
        const BollingerBands fast = bollingerBands(closes, period);
        const BollingerBands plain = plainBands(closes, period);
        ASSERT_EQ(fast.upper.size(), plain.upper.size());
        for (std::size_t day = 0; day < fast.upper.size(); ++day) {
            ASSERT_EQ(fast.upper[day], plain.upper[day]) << "day " << day;
            ASSERT_EQ(fast.lower[day], plain.lower[day]) << "day " << day;
        }
    }
    // Every length around the width of the side-by-side block.
    for (std::size_t length = 1; length <= 40; ++length) {
        const std::vector<float> some(closes.begin(), closes.begin() + static_cast<std::ptrdiff_t>(length));
        for (int period = 1; period <= static_cast<int>(length); period += 3) {
            const BollingerBands fast = bollingerBands(some, period);
            const BollingerBands plain = plainBands(some, period);
            ASSERT_EQ(fast.upper, plain.upper) << length << " days, period " << period;
            ASSERT_EQ(fast.lower, plain.lower) << length << " days, period " << period;
        }
    }
}

// Each vector unit the processor offers, over lengths and periods around the sixteen-day
// block and the means worked out a block ahead: periods 1 and 2, the whole length, and
// one beyond it, which computes nothing.
TEST(BollingerBands, EveryVectorUnitMatchesThePlainLoopBitForBit) {
    const std::vector<float> closes = testing::closesOf(testing::randomWalk(2000, 11));
    for (VectorUnit unit : {VectorUnit::Baseline, VectorUnit::Avx2, VectorUnit::Avx512}) {
        if (!vectorUnitAvailable(unit)) continue;
        SCOPED_TRACE(::testing::Message() << "vector unit " << static_cast<int>(unit));
        // An ASSERT that fails in here leaves only the lambda, so the remaining lengths and
        // periods still run.
        const auto expectSame = [&](const std::vector<float>& some, int period) {
            const BollingerBands fast = bollingerBands(some, period, unit);
            // Has to return before plainBands, which would read past the end of the closes.
            if (period > static_cast<int>(some.size())) {
                ASSERT_FALSE(fast.computed()) << some.size() << " days, period " << period;
                return;
            }
            const BollingerBands plain = plainBands(some, period);
            ASSERT_EQ(fast.firstDay, plain.firstDay);
            ASSERT_EQ(fast.upper, plain.upper) << some.size() << " days, period " << period;
            ASSERT_EQ(fast.lower, plain.lower) << some.size() << " days, period " << period;
        };
        for (std::size_t length = 1; length <= 70; ++length) {
            const std::vector<float> some(closes.begin(), closes.begin() + static_cast<std::ptrdiff_t>(length));
            const int whole = static_cast<int>(length);
            for (int period : {1, 2, 5, 16, 17, whole - 1, whole, whole + 1})
                if (period >= 1) expectSame(some, period);
        }
        // Periods 1999 and 2000 leave two days and one day of the 2000 to compute.
        for (int period : {1, 2, 19, 20, 21, 64, 200, 1999, 2000}) expectSame(closes, period);
    }
}

TEST(BollingerBands, PeriodsOutsideTheSeriesComputeNothing) {
    const std::vector<float> closes = {1, 2, 3};
    // Three closes allow periods 1 to 3, so 0 and 4 are the nearest values outside.
    EXPECT_FALSE(bollingerBands(closes, 0).computed());
    EXPECT_FALSE(bollingerBands(closes, 4).computed());
}

}  // namespace
}  // namespace vsl::chart
