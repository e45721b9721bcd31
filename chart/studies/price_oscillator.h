// The price oscillator: the plain average of the closes over a short count less the one
// over a long count. Input holds days 1..N (element k = day k + 1); the line is indexed
// by day (defined_days.h).
#pragma once

#include <span>

#include "chart/studies/defined_days.h"

namespace vsl::chart {

// Days max(short, long)..N; both counts at least 1 and at most N, otherwise no value on
// any day. (The menu refuses a short count that is not below the long one before it asks
// for the oscillator.)
DayValues priceOscillator(std::span<const float> closes, int shortCount, int longCount);

}  // namespace vsl::chart
