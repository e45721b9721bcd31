// Bollinger bands: the n-day mean of the closes plus and minus two standard deviations
// (population form, divided by n) of the same closes. Input holds days 1..N (element
// k = day k + 1); the bands are indexed by day (study_series.h).
#pragma once

#include <span>

#include "chart/studies/day_values.h"
#include "chart/studies/vector_unit.h"

namespace vsl::chart {

struct BollingerBands {
    // upper[i] = 2 x D + M and lower[i] = M - 2 x D for days firstDay (= n) to N, 0 before.
    DayValues upper;
    DayValues lower;
    int firstDay = 0;  // 0 when nothing was computed
    bool computed() const { return firstDay >= 1; }
    float finalUpper() const { return upper.back(); }
    float finalLower() const { return lower.back(); }
};

// The running sum S of the window's closes is seeded with close(1) + ... + close(n) and
// moved each day by dropping the leaving close, then adding the new one; M = S / n. The
// deviation is worked out in full over each day's window around that day's mean:
// D = sqrt(((close(i - n + 1) - M)^2 + ... + (close(i) - M)^2) / n), summed from the oldest
// day. Several days' windows are summed side by side, each in that same order, so the
// result is the plain loop's to the last bit. 1 <= n <= N computes; other periods compute
// nothing.
BollingerBands bollingerBands(std::span<const float> closes, int period);

// The side-by-side sums on a given vector unit (with AVX2 two registers hold the sixteen
// days); the bands are the same to the bit on either, and bollingerBands uses the widest.
BollingerBands bollingerBands(std::span<const float> closes, int period, VectorUnit unit);

}  // namespace vsl::chart
