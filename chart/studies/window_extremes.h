// The highest high and the lowest low over the last n days, for every day: the range the
// stochastics and %R place each close in.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "shared/price_file.h"

namespace vsl::chart {

struct WindowExtremes {
    // Element k (day k + 1) for k >= n - 1: the highest high and the lowest low of days
    // k - n + 2 .. k + 1. Elements before n - 1 are unused.
    std::vector<float> highest;
    std::vector<float> lowest;
};

// 1 <= n <= days.size(), otherwise both lists are empty. The days are taken in blocks of
// n: within each block a running extreme forward and one backward, so that any window is
// the backward extreme of the block it starts in against the forward extreme of the block
// it ends in. Three comparisons a day whatever n is, and no branch that depends on the
// prices, where tracking the extreme's position needs a rescan each time it leaves the
// window.
WindowExtremes windowExtremes(std::span<const PriceRecord> days, std::size_t n);

}  // namespace vsl::chart
