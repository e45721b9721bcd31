// Williams %R: where today's close stands below the highest high of the last n days, as a
// share of that span, from 0 (the close at the highest high) to -100 (at the lowest low).
// Input holds days 1..N (element k = day k + 1); the line is indexed by day
// (defined_days.h).
#pragma once

#include <span>

#include "chart/studies/defined_days.h"
#include "shared/price_file.h"

namespace vsl::chart {

// -100 x (highest high - close) / (highest high - lowest low) over days i - n + 1 .. i,
// today included, for days n..N; -50 when the highest equals the lowest. 1 <= n <= N
// computes; otherwise the line has no value on any day.
DayValues williamsPercentR(std::span<const PriceRecord> days, int period);

}  // namespace vsl::chart
