// Slow stochastics: where each close stands in the range of the last days (raw %K),
// smoothed by a simple average (%K) and averaged once more (%D), all from 0 to 100. Input
// holds days 1..N (element k = day k + 1); the lines are indexed by day (defined_days.h).
#pragma once

#include <span>

#include "chart/studies/defined_days.h"
#include "shared/price_file.h"

namespace vsl::chart {

struct StochasticCounts {
    int periods = 14;  // days of the range behind raw %K
    int slowing = 3;   // raw %K values averaged into %K
    int averaged = 3;  // %K values averaged into %D
};

struct Stochastic {
    DayValues percentK;  // days k + slowing - 1 .. N
    DayValues percentD;  // days k + slowing + d - 2 .. N
    int firstDay = 0;    // the first day of %K; 0 when nothing was computed
    bool computed() const { return firstDay >= 1; }
};

// Raw %K = 100 x (close - lowest low) / (highest high - lowest low) over the last
// `periods` days, today included, 50 when the highest equals the lowest, from day
// `periods`; %K and %D are plain averages (running sums of the double values that drop
// the leaving day, then add the new one). Every count at least 1 and %K's first day at
// most N computes; otherwise nothing (both lines without values). %D has values only
// where its own average fits.
Stochastic slowStochastic(std::span<const PriceRecord> days, StochasticCounts counts);

}  // namespace vsl::chart
