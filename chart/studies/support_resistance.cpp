/*
 * Reads the bucket step, then sizes the buckets from the chart's range and drops each day's close
 * into one. The step is settled before any close is placed, since bucket count and placement both
 * depend on it.
 */
#include "chart/studies/support_resistance.h"

#include <cmath>

#include "chart/studies/study_parameters.h"
#include "shared/number_text.h"

namespace vsl::chart {

float histogramIncrement(std::string_view typed) {
    const StudyParameter& increment = studyEntry(StudyId::SupportResistance).parameters[0];
    // Passing 0 days is harmless because this row has no count limit.
    return readStudyParameter(increment, typed, 0).value_or(increment.whenEmpty);
}

Histogram supportResistance(std::span<const PriceRecord> days, float chartBottom, float chartTop, float increment,
                            HistogramMode mode) {
    Histogram histogram;
    if (!(increment > 0)) increment = 1;
    histogram.lowest = std::floor(chartBottom);
    const float span = std::floor(chartTop) - histogram.lowest;
    // A span of 8190 at step 1 would need 8191 buckets, so the step becomes 8190 / 4095 = 2.
    if (span / increment + 1 > static_cast<float>(kMaximumBuckets))
        increment = span / static_cast<float>(kMaximumBuckets - 1);
    histogram.increment = increment;
    float count = std::floor(span / increment) + 1;
    // A top below the bottom still leaves one bucket.
    if (!(count >= 1)) count = 1;
    if (count > static_cast<float>(kMaximumBuckets)) count = static_cast<float>(kMaximumBuckets);
    histogram.bucketCount = static_cast<int>(count);
    histogram.buckets.assign(static_cast<std::size_t>(histogram.bucketCount + kSpareBuckets), 0.0f);

    const float storeSize = static_cast<float>(histogram.buckets.size());
    float largest = 0;
    for (const PriceRecord& day : days) {
        const float place = std::floor((day.close - histogram.lowest) / increment);
        // Tested while still a float, because converting a negative, huge or NaN place to an index
        // is undefined.
        if (!(place >= 0 && place < storeSize)) continue;
        float& bucket = histogram.buckets[static_cast<std::size_t>(place)];
        bucket = bucket + (mode == HistogramMode::Simple ? 1.0f : day.volume);
        if (bucket > largest) largest = bucket;
    }
    histogram.largest = largest;
    return histogram;
}

}  // namespace vsl::chart
