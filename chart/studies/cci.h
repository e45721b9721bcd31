// The commodity channel index: how far today's typical price (high + low + close) / 3
// stands from its average over the last n days, in units of 0.015 times the mean
// absolute deviation from that average. Input holds days 1..N (element k = day k + 1);
// the line is indexed by day (defined_days.h).
#pragma once

#include <span>

#include "chart/studies/defined_days.h"
#include "shared/price_file.h"

namespace vsl::chart {

// Days n..N; 0 where the deviation is 0. 1 <= n <= N computes; otherwise no value on any
// day.
//
// The work is done on the sums high + low + close rather than on their thirds: the
// division by 3 cancels out of the index, and the sums of single-precision prices are
// exact in double precision, as are the window sums of them, so a window of equal typical
// prices has an average exactly equal to them and a deviation of exactly 0 (thirds of
// them would leave a rounding residue there, and an index of noise instead of 0).
DayValues commodityChannelIndex(std::span<const PriceRecord> days, int period);

}  // namespace vsl::chart
