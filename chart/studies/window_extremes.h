// The highest high and the lowest low over the last n days, for every day: the range the
// stochastics and %R place each close in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "shared/price_file.h"

namespace vsl::chart {

// Calls take(k, highest, lowest) for k = n - 1 .. size - 1 in order, with the highest
// high and the lowest low of elements k - n + 1 .. k. Nothing when n is 0 or above the
// days. The days are taken in blocks of n: within each block a running extreme forward
// and one backward, so that any window is the backward extreme of the block it starts in
// against the forward extreme of the block it ends in. Three comparisons a day whatever n
// is and no jump that depends on the prices, where tracking the extreme's position needs
// a rescan of the window each time the extreme leaves it.
template <typename Take>
void forEachWindowRange(std::span<const PriceRecord> days, std::size_t n, Take take) {
    const std::size_t count = days.size();
    if (n < 1 || n > count) return;
    constexpr float kBelowAll = -std::numeric_limits<float>::infinity();
    constexpr float kAboveAll = std::numeric_limits<float>::infinity();
    // The backward extremes of the block before the current one: element j covers block
    // elements j .. n - 1; element n is the empty rest, so a window that is exactly one
    // block takes the forward extreme alone.
    std::vector<float> laterHigh(n + 1, kBelowAll);
    std::vector<float> laterLow(n + 1, kAboveAll);
    for (std::size_t start = 0; start < count; start += n) {
        const std::size_t end = std::min(start + n, count);
        float high = kBelowAll;
        float low = kAboveAll;
        if (start == 0) {
            for (std::size_t k = 0; k < end; ++k) {
                high = std::max(high, days[k].high);
                low = std::min(low, days[k].low);
            }
            take(n - 1, high, low);
        } else {
            for (std::size_t k = start; k < end; ++k) {
                high = std::max(high, days[k].high);
                low = std::min(low, days[k].low);
                const std::size_t j = k - start;
                take(k, std::max(laterHigh[j + 1], high), std::min(laterLow[j + 1], low));
            }
        }
        if (end == count) break;  // no later block starts its windows here
        high = kBelowAll;
        low = kAboveAll;
        for (std::size_t k = end; k-- > start;) {
            high = std::max(high, days[k].high);
            low = std::min(low, days[k].low);
            laterHigh[k - start] = high;
            laterLow[k - start] = low;
        }
    }
}

}  // namespace vsl::chart
