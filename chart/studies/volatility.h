// Historical volatility: the sample standard deviation of the last n daily (or weekly)
// logarithmic returns of the closes, made yearly and written in per cent. Input holds
// days 1..N (element k = day k + 1); the line is indexed by day (defined_days.h).
#pragma once

#include <span>

#include "chart/studies/defined_days.h"
#include "chart/studies/vector_unit.h"

namespace vsl::chart {

// r(t) = ln(close(t) / close(t - 1)); for days n + 1..N the standard deviation of
// r(t - n + 1)..r(t) (its mean first, then the squared distances from it, divided by
// n - 1), times `yearFactor` (the square root of the periods in a year) times 100. A day
// whose window holds a close of 0 or below (closes t - n..t) has no value.
// 2 <= n <= N - 1 computes (one return has no spread); otherwise no value on any day.
DayValues historicalVolatility(std::span<const float> closes, int period, double yearFactor);

// The same on a given vector unit (the windows' sums four, eight or sixteen days side by
// side), the same bits on each; the plain call uses the widest.
DayValues historicalVolatility(std::span<const float> closes, int period, double yearFactor, VectorUnit unit);

}  // namespace vsl::chart
