// The support and resistance histogram: the closes counted (or their volumes summed) in
// equal price steps over the chart's price range. Input holds days 1..N in any layout
// the caller likes (element k = day k + 1); only closes and volumes are read.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "shared/price_file.h"

namespace vsl::chart {

enum class HistogramMode { Simple = 1, VolumeWeighted = 2 };

// The increment typed: the number the text starts with; nothing, ".", or 0 means 1.
float histogramIncrement(std::string_view typed);

// More buckets than this cannot be told apart in a pane 185 pixels high, and their store
// and boxes would cost time and memory without bound: a finer increment is widened to
// the one that gives this many buckets.
inline constexpr int kMaximumBuckets = 4096;
// Spare buckets beyond the last, for closes between INT(chartTop) and chartTop.
inline constexpr int kSpareBuckets = 25;

struct Histogram {
    float lowest = 0;            // INT(chartBottom): where bucket 0 starts
    float increment = 1;         // the price step of one bucket, after any widening
    int bucketCount = 0;         // B = INT((INT(chartTop) - lowest) / increment) + 1, drawn 0..B-1
    std::vector<float> buckets;  // B + 25 entries: counts or volume sums
    float largest = 0;           // the largest bucket, spare ones included

    float bucketBottom(int bucket) const { return lowest + static_cast<float>(bucket) * increment; }
};

// Each day's close falls in bucket INT((close - lowest) / increment); the simple mode
// adds 1 to it, the volume-weighted one the day's volume. A close below the first bucket
// or beyond the spare ones (possible when the price range was typed by hand) lies outside
// the pane's histogram and is not counted.
Histogram supportResistance(std::span<const PriceRecord> days, float chartBottom, float chartTop, float increment,
                            HistogramMode mode);

}  // namespace vsl::chart
