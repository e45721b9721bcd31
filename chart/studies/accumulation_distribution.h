// The accumulation/distribution line: a running total of each day's volume weighted by
// where the close stands in the day's range, from +1 at the high to -1 at the low. Input
// holds days 1..N (element k = day k + 1); the line is indexed by day (defined_days.h).
#pragma once

#include <span>

#include "chart/studies/defined_days.h"
#include "chart/studies/vector_unit.h"
#include "shared/price_file.h"

namespace vsl::chart {

// CLV = ((close - low) - (high - close)) / (high - low), 0 when high = low;
// AD(t) = AD(t - 1) + CLV x volume from AD(0) = 0, so every day 1..N has a value.
DayValues accumulationDistribution(std::span<const PriceRecord> days);

// The same on a given vector unit (the day moves two days to an instruction on the
// baseline, four with AVX2), the same bits on either; the plain call uses the widest.
DayValues accumulationDistribution(std::span<const PriceRecord> days, VectorUnit unit);

}  // namespace vsl::chart
