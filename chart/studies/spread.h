// The spread of the chart's closes against a second series: their difference or their
// ratio, day by day. Inputs hold days 1..N of the chart and the second series' days in
// date order; the line is indexed by the chart's days (defined_days.h).
#pragma once

#include <span>

#include "chart/studies/defined_days.h"
#include "shared/price_file.h"

namespace vsl::chart {

enum class SpreadKind { Difference, Ratio };

// For chart day t: B = the second series' close on the same date, or on its latest
// earlier date when it has none that day; close(t) - B, or close(t) / B for a ratio.
// Days before the second series' first date or after its last date have no value, nor
// has a ratio where B is 0 or a result beyond the single-precision range.
DayValues spread(std::span<const PriceRecord> days, std::span<const PriceRecord> other, SpreadKind kind);

}  // namespace vsl::chart
