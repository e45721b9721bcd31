/*
 * Checks moving averages from the typed request to the readout. The text picks period, price and
 * label; movingAverage turns a price series into a line that begins with a seed on the day
 * numbered like the period. Exponential seeds are also compared bit for bit with a running
 * product. The rest covers the readout text, the colour of each new average and the column of its
 * label. Lines are indexed by day from 1, prices from 0.
 */
#include "chart/studies/moving_averages.h"
#include "chart/study_screens/study_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "chart/studies/seed_weights.h"
#include "chart/study_screens/average_colour.h"
#include "tests/studies/study_test_data.h"

namespace vsl::chart {
namespace {

using testing::daysOfCloses;

// An empty expected means the average is refused, and then firstStoredDay is not checked.
struct AverageCase {
    const char* label;
    AverageKind kind;
    int period;
    float displacement;
    std::vector<float> prices;
    std::vector<float> expected;  // the line, indexed by day (seed included)
    int firstStoredDay;
    const char* source;
};

TEST(MovingAverages, LinesFromTheirSeedDay) {
    // Every expected value is the same single-precision expression the study evaluates.
    const float e3Seed = (30.0f + 0.5f * 20.0f + 0.25f * 10.0f) / 1.75f;
    // Alpha for period 3 is 2 / (3 + 1) = 0.5, hence the seed weights 1, 0.5 and 0.25. The seed is
    // 42.5 / 1.75 = 24.2857, and day 4 moves half way from it to 40.
    const float e3Last = e3Seed + (40.0f - e3Seed) * 0.5f;
    const AverageCase cases[] = {
        {"E3 on 10, 20, 30, 40",
         AverageKind::Exponential,
         3,
         0,
         {10, 20, 30, 40},
         {0, 0, 0, e3Seed, e3Last},
         4,
         "worked example: seed 24.2857, day 4 32.142"},
        {"simple 2", AverageKind::Simple, 2, 0, {1, 2, 4, 8}, {0, 0, 1.5f, 3, 6}, 3, "by hand"},
        {"simple 1 is the price", AverageKind::Simple, 1, 0, {3, 1, 4}, {0, 3, 1, 4}, 2, "by hand: n = 1 is the price"},
        {"exponential 1 is the price",
         AverageKind::Exponential,
         1,
         0,
         {3, 1, 4},
         {0, 3, 1, 4},
         2,
         "by hand: n = 1, alpha = 1"},
        {"period of all days: seed only",
         AverageKind::Simple,
         4,
         0,
         {1, 2, 3, 4},
         {0, 0, 0, 0, 2.5f},
         5,
         "by hand: (1 + 2 + 3 + 4) / 4; a count equal to the days draws no line"},
        {"negative displacement stores the seed on the last day",
         AverageKind::Displaced,
         4,
         -3,
         {1, 2, 3, 4},
         {0, 0, 0, 0, 2.5f},
         4,
         "by hand: the seed 2.5, a flat line to the last day"},
        {"positive displacement stores as undisplaced",
         AverageKind::Displaced,
         2,
         2.5f,
         {1, 2, 4, 8},
         {0, 0, 1.5f, 3, 6},
         3,
         "by hand: as simple 2; displacement moves the drawing only"},
        {"period above the days", AverageKind::Simple, 5, 0, {1, 2, 3, 4}, {}, 0, "refused"},
        {"period 0", AverageKind::Exponential, 0, 0, {1, 2, 3, 4}, {}, 0, "refused"},
    };
    for (const AverageCase& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " (" + c.source + ")");
        const StudyLine line = movingAverage(c.prices, c.kind, c.period, c.displacement);
        EXPECT_EQ(line.values, c.expected);
        if (c.expected.empty()) {
            EXPECT_FALSE(line.computed());
            continue;
        }
        // The seed day equals the period whatever the displacement. Storing begins a day later,
        // except in the row displaced by -3, which stores the seed itself: day 4 instead of 5.
        EXPECT_EQ(line.firstDay, c.period);
        EXPECT_EQ(line.firstStoredDay, c.firstStoredDay);
    }
}

TEST(MovingAverages, ExponentialWeightsArePowersOfAlphaItself) {
    // n = 4, alpha = 0.4: (P4 + .4 P3 + .16 P2 + .064 P1) / (1 + .4 + .16 + .064) = 7.5468...;
    // weights of 1 - alpha would give 7.0553... instead.
    const std::vector<float> prices = {5, 7, 6, 9};
    // Worked in double, so it can round differently from a float sum; EXPECT_FLOAT_EQ allows a few
    // units in the last place. Day 4 is the seed day, so no smoothing step enters.
    const double expected = (9 + 0.4 * 6 + 0.16 * 7 + 0.064 * 5) / (1 + 0.4 + 0.16 + 0.064);
    EXPECT_FLOAT_EQ(exponentialMovingAverage(prices, 4).values[4], static_cast<float>(expected));
}

// The seed of the short periods takes its weights, their total and a from the table worked
// out when the program is built, the longer ones from the running product: either way the
// bits of the day-by-day sum with the running product, for periods on both sides of the
// table's end and prices that include -0, an infinity and a NaN.
TEST(MovingAverages, ExponentialSeedGivesTheBitsOfTheRunningProduct) {
    // Needs n from 1 to prices.size(). The sum starts at the seed day's price with weight 1 and
    // goes back in time; adding in another order could change the bits. For n = 1 the loop does
    // not run and the seed is the price.
    const auto expectSeed = [](const std::vector<float>& prices, std::size_t n) {
        SeedWeights weights(n);
        float weighted = prices[n - 1], total = 1;
        for (std::size_t k = 1; k < n; ++k) {
            const float weight = weights.next();
            weighted = weighted + weight * prices[n - 1 - k];
            total = total + weight;
        }
        const float seed = weighted / total;
        // prices[n] is day n + 1, the first smoothed day. With the seed on the last day there is
        // none, so next repeats the seed and the index held at prices.size() finds it again.
        const float next = n < prices.size() ? seed + (prices[n] - seed) * weights.alpha() : seed;
        const StudyLine line = exponentialMovingAverage(prices, static_cast<int>(n));
        // Bits are compared because NaN is unequal to itself under == while 0 equals -0.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(line.values[n]), std::bit_cast<std::uint32_t>(seed)) << "period " << n;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(line.values[std::min(n + 1, prices.size())]),
                  std::bit_cast<std::uint32_t>(next))
            << "period " << n;
    };
    const std::vector<float> walk = testing::closesOf(vsl::testing::randomWalk(200, 5));
    std::vector<float> unusual = walk;
    // Index 3 is day 4. At n = 4 the seed is infinite, and the next day adds minus infinity to it,
    // giving NaN.
    unusual[3] = std::numeric_limits<float>::infinity();
    unusual[90] = std::numeric_limits<float>::quiet_NaN();
    // A sum begun from +0 would lose the minus sign of the seed. The day after the seed is +0,
    // since -0 minus -0 is +0.
    const std::vector<float> negativeZeros(100, -0.0f);
    // negativeZeros has 100 prices, so kTabledSeedPeriods + 20 must not exceed 100 or expectSeed
    // reads past its end.
    for (const std::vector<float>& prices : {walk, unusual, negativeZeros})
        for (std::size_t n = 1; n <= kTabledSeedPeriods + 20; ++n) expectSeed(prices, n);
}

TEST(MovingAverages, RequestTextChoosesPeriodPriceAndLabel) {
    struct RequestCase {
        const char* typed;
        AverageKind kind;
        int dayCount;
        bool accepted;
        int period;
        PriceKind price;
        const char* label;
    };
    // The period is the number rounded to a whole, while the label keeps the typed text behind E
    // or D. An unknown letter means the close but stays in the label, as in 5X. The day count
    // itself is allowed: 150 passes, 151 does not. 0.4 rounds to 0 and is refused.
    const RequestCase cases[] = {
        {"20", AverageKind::Simple, 150, true, 20, PriceKind::Close, "20"},
        {"5H", AverageKind::Simple, 150, true, 5, PriceKind::High, "5H"},
        {"5O", AverageKind::Simple, 150, true, 5, PriceKind::Open, "5O"},
        {"5L", AverageKind::Simple, 150, true, 5, PriceKind::Low, "5L"},
        {"5A", AverageKind::Simple, 150, true, 5, PriceKind::Typical, "5A"},
        {"5X", AverageKind::Simple, 150, true, 5, PriceKind::Close, "5X"},
        {"10H", AverageKind::Exponential, 150, true, 10, PriceKind::High, "E10H"},
        {"20", AverageKind::Displaced, 150, true, 20, PriceKind::Close, "D20"},
        {"2.5", AverageKind::Simple, 150, true, 2, PriceKind::Close, "2.5"},  // halves to even
        {"3.5", AverageKind::Simple, 150, true, 4, PriceKind::Close, "3.5"},
        {"150", AverageKind::Simple, 150, true, 150, PriceKind::Close, "150"},
        {"151", AverageKind::Simple, 150, false, 0, PriceKind::Close, ""},
        {"", AverageKind::Simple, 150, false, 0, PriceKind::Close, ""},
        {"H", AverageKind::Simple, 150, false, 0, PriceKind::Close, ""},  // no number reads 0
        {"0.4", AverageKind::Simple, 150, false, 0, PriceKind::Close, ""},
        {"-5", AverageKind::Simple, 150, false, 0, PriceKind::Close, ""},
        {"9999999999", AverageKind::Simple, 150, false, 0, PriceKind::Close, ""},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto request = readAverageRequest(c.typed, c.kind, c.dayCount);
        ASSERT_EQ(request.has_value(), c.accepted);
        if (!request) continue;
        EXPECT_EQ(request->period, c.period);
        EXPECT_EQ(request->price, c.price);
        EXPECT_EQ(request->label, c.label);
    }
}

// Float addition depends on order, so the expected sum is written low, high, close; another order
// may round differently.
TEST(MovingAverages, TypicalPriceAddsLowHighCloseThenDivides) {
    PriceRecord day;
    day.low = 0.1f;
    day.high = 0.7f;
    day.close = 0.2f;
    EXPECT_EQ(priceOf(day, PriceKind::Typical), (0.1f + 0.7f + 0.2f) / 3.0f);
    const auto prices = pricesOf(daysOfCloses({1, 2}), PriceKind::Typical);
    EXPECT_EQ(prices, (std::vector<float>{1, 2}));
}

TEST(MovingAverages, ReadoutCutsToHundredths) {
    struct ReadoutCase {
        const char* label;
        float average;
        const char* expected;
        const char* source;
    };
    const float e3Seed = (30.0f + 0.5f * 20.0f + 0.25f * 10.0f) / 1.75f;
    // The cut is a floor: -1.001 x 100 = -100.1 goes down to -101, shown as -1.01. Positive
    // numbers have a blank where the minus would be, hence two spaces after the equals sign.
    const ReadoutCase cases[] = {
        {"E3", e3Seed + (40.0f - e3Seed) * 0.5f, "E3 Avg =  32.14", "worked example"},
        {"20", 101.999f, "20 Avg =  101.99", "by hand: cut, not rounded"},
        {"", 7.5f, " Avg =  7.5", "by hand: the volume-weighted average has no label"},
        {"5", -1.001f, "5 Avg = -1.01", "by hand: INT goes toward minus infinity"},
    };
    for (const ReadoutCase& c : cases)
        EXPECT_EQ(averageReadout(c.label, c.average), c.expected) << c.label << " (" << c.source << ")";
}

TEST(AverageColour, FiveAveragesAfterTheMenuResetUseFiveSixSevenNineTen) {
    float colour = 4;  // the command loop's reset
    std::vector<float> used;
    // Each result is the next input, so the run goes from 7 straight to 9.
    for (int k = 0; k < 5; ++k) used.push_back(colour = nextMovingAverageColour(colour));
    EXPECT_EQ(used, (std::vector<float>{5, 6, 7, 9, 10}));
}

TEST(AverageColour, BothStepsSkipBackgroundAndDarkGrey) {
    // The two rules agree on the whole cycle from any colour the program can hold.
    for (float colour = 1; colour <= 15; colour += 1) {
        if (colour == 8) continue;
        const float next = nextMovingAverageColour(colour);
        EXPECT_EQ(next, nextAverageColour(colour)) << colour;
        EXPECT_NE(next, 0);
        EXPECT_NE(next, 8);
    }
    // Past 15 the cycle wraps to 1, not 0.
    EXPECT_EQ(nextMovingAverageColour(15), 1);
    EXPECT_EQ(nextAverageColour(15), 1);
    EXPECT_EQ(nextAverageColour(7), 9);
    EXPECT_EQ(nextAverageColour(-1), 1);  // 0 is stepped over
}

// The column is 22 plus the characters already shown, up to 75: 53 characters reach exactly 22 +
// 53 = 75.
TEST(AverageColour, LabelsGoAfterTheOnesShown) {
    EXPECT_EQ(averageLabelColumn(0), 22);
    EXPECT_EQ(averageLabelColumn(3), 25);  // after "20 "
    EXPECT_EQ(averageLabelColumn(53), 75);
    EXPECT_EQ(averageLabelColumn(200), 75);  // held at the right end
}

}  // namespace
}  // namespace vsl::chart
