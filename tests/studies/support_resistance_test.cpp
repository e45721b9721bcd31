/*
 * Pins down how supportResistance sorts closes into price buckets, by number of days or by volume,
 * and how histogramIncrement reads a typed bucket width. The chart's bottom and top are cut to
 * whole units first, and the buckets step up from that lowest unit. The bucket vector is longer
 * than bucketCount by kSpareBuckets, so a comparison of whole vectors has to include the spares.
 */
#include "chart/studies/support_resistance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/studies/study_test_data.h"

namespace vsl::chart {
namespace {

using testing::daysOfCloses;

TEST(SupportResistance, BucketsCoverTheWholeUnitsOfThePriceRange) {
    struct BucketCase {
        const char* label;
        float bottom, top, increment;
        float lowest;
        int bucketCount;
        float lastBucketBottom;
        const char* source;
    };
    // With width 2.5, (108 - 92) / 2.5 = 6.4 is cut to 6, plus one gives 7 buckets, and the last
    // starts at 92 + 6 x 2.5 = 107. These widths are exact in binary, so plain equality holds.
    const BucketCase cases[] = {
        {"increment 1", 92.5f, 108.5f, 1, 92, 17, 108, "worked example: lo 92, hi0 108, 17 buckets covering 92 to 109"},
        {"increment 2.5", 92.5f, 108.5f, 2.5f, 92, 7, 107,
         "worked example: INT(16 / 2.5) + 1 = 7, the last starts at 107"},
        {"half points", 92.5f, 108.5f, 0.5f, 92, 33, 108, "by hand: INT(16 / .5) + 1"},
        {"bounds inside one whole unit", 10.2f, 10.8f, 1, 10, 1, 10, "by hand: INT(0 / 1) + 1"},
    };
    for (const BucketCase& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " (" + c.source + ")");
        const Histogram histogram =
            supportResistance(daysOfCloses({c.bottom}), c.bottom, c.top, c.increment, HistogramMode::Simple);
        EXPECT_EQ(histogram.lowest, c.lowest);
        EXPECT_EQ(histogram.increment, c.increment);
        EXPECT_EQ(histogram.bucketCount, c.bucketCount);
        EXPECT_EQ(histogram.buckets.size(), static_cast<std::size_t>(c.bucketCount + kSpareBuckets));
        EXPECT_EQ(histogram.bucketBottom(c.bucketCount - 1), c.lastBucketBottom);
    }
}

TEST(SupportResistance, CountsClosesOrSumsTheirVolumes) {
    // 99.99 falls in the bucket starting at 99; a day of volume 0 adds nothing by volume.
    const auto days = daysOfCloses({99.99f, 99.5f, 100, 108.7f, 93}, {10, 0, 5, 7, 2});
    // A bucket number is cut, not rounded: 99.99 - 92 = 7.99 lands in 7.
    const Histogram simple = supportResistance(days, 92.5f, 108.9f, 1, HistogramMode::Simple);
    std::vector<float> counts(17 + kSpareBuckets, 0.0f);
    counts[7] = 2;   // 99.99 and 99.5
    counts[8] = 1;   // 100
    counts[16] = 1;  // 108.7, in the last bucket 108..109
    counts[1] = 1;   // 93
    EXPECT_EQ(simple.buckets, counts);
    EXPECT_EQ(simple.largest, 2);

    const Histogram weighted = supportResistance(days, 92.5f, 108.9f, 1, HistogramMode::VolumeWeighted);
    std::vector<float> volumes(17 + kSpareBuckets, 0.0f);
    volumes[7] = 10;
    volumes[8] = 5;
    volumes[16] = 7;
    volumes[1] = 2;
    EXPECT_EQ(weighted.buckets, volumes);
    EXPECT_EQ(weighted.largest, 10);
}

TEST(SupportResistance, ClosesAboveTheLastWholeUnitUseTheSpareBuckets) {
    // chartTop 108.9: INT gives 108, so with half-point buckets 108.5 lies past the last
    // bucket drawn, in the first spare one; it still counts toward the largest.
    const Histogram histogram =
        supportResistance(daysOfCloses({108.6f, 108.7f}), 92.5f, 108.9f, 0.5f, HistogramMode::Simple);
    EXPECT_EQ(histogram.bucketCount, 33);
    // (108.6 - 92) / 0.5 = 33.2 and 108.7 gives 33.4, both cut to 33, while the drawn buckets are
    // 0 to 32.
    EXPECT_EQ(histogram.buckets[33], 2);
    EXPECT_EQ(histogram.largest, 2);
}

TEST(SupportResistance, ClosesOutsideTheStoreAreNotCounted) {
    // A price range typed by hand can leave closes far outside it.
    const Histogram histogram =
        supportResistance(daysOfCloses({50, 500, 100}), 92.5f, 108.5f, 1, HistogramMode::Simple);
    // Summing the spares too shows that 50 and 500 were dropped rather than moved into an end
    // bucket.
    float total = 0;
    for (float bucket : histogram.buckets) total += bucket;
    EXPECT_EQ(total, 1);
    EXPECT_EQ(histogram.buckets[8], 1);
}

TEST(SupportResistance, TinyIncrementsAreWidenedToABoundedCount) {
    // Each width asks for too many buckets in its own way: 16 / 0.0001 is about 160,000, 16 /
    // 1e-30 is too large for an int, and 16 / 1e-45 overflows a float to infinity.
    for (float increment : {0.0001f, 1e-30f, 1e-45f}) {
        SCOPED_TRACE(increment);
        const Histogram histogram =
            supportResistance(daysOfCloses({100, 101}), 92.5f, 108.5f, increment, HistogramMode::Simple);
        EXPECT_LE(histogram.bucketCount, kMaximumBuckets);
        // Dividing by the widened increment may land just under a whole number, which costs one
        // bucket when cut.
        EXPECT_GE(histogram.bucketCount, kMaximumBuckets - 1);
        EXPECT_EQ(histogram.increment, 16.0f / static_cast<float>(kMaximumBuckets - 1));
        EXPECT_EQ(histogram.largest, 1);
    }
    // A huge price range with a plain increment is bounded the same way.
    const Histogram wide = supportResistance(daysOfCloses({5}), 0, 1e12f, 1, HistogramMode::Simple);
    EXPECT_LE(wide.bucketCount, kMaximumBuckets);
}

// The days are made without volumes, which leaves them at 0, so code that scales by the largest
// has to expect a zero.
TEST(SupportResistance, WithoutAnyVolumeTheLargestStaysZero) {
    const Histogram histogram =
        supportResistance(daysOfCloses({100, 101, 102}), 92.5f, 108.5f, 1, HistogramMode::VolumeWeighted);
    EXPECT_EQ(histogram.largest, 0);
}

TEST(SupportResistance, TypedIncrement) {
    struct IncrementCase {
        const char* typed;
        float expected;
    };
    // Text that gives no number, or zero, falls back to 1, since the range cannot be divided by a
    // zero width; a second decimal point ends the number.
    const IncrementCase cases[] = {{"", 1}, {".", 1}, {"0", 1}, {"0.5", 0.5f}, {"2.5", 2.5f}, {"1.2.3", 1.2f}};
    for (const IncrementCase& c : cases) EXPECT_EQ(histogramIncrement(c.typed), c.expected) << c.typed;
}

}  // namespace
}  // namespace vsl::chart
