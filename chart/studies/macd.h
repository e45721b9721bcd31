// Moving average convergence/divergence: a fast exponential average of the closes less a
// slow one (the MACD line), its own exponential average (the signal line) and the
// difference of the two (the histogram). Input holds days 1..N (element k = day k + 1);
// the lines are indexed by day (defined_days.h).
#pragma once

#include <span>

#include "chart/studies/defined_days.h"

namespace vsl::chart {

struct MacdCounts {
    int fast = 12;
    int slow = 26;
    int signal = 9;
};

struct Macd {
    DayValues macd;       // from the later of the fast and slow counts' days
    DayValues signal;     // from that day + signal - 1
    DayValues histogram;  // macd - signal, where the signal has a value
    int firstDay = 0;     // the MACD line's first day; 0 when nothing was computed
    bool computed() const { return firstDay >= 1; }
};

// An exponential average of count k uses a = 2 / (k + 1), starts at day k with the plain
// average of days 1..k (summed in day order) and moves on by E = E + a x (close - E). The
// MACD line starts on the first day both averages have (day slow, unless the fast count
// is the larger); the signal line is the exponential average of the MACD values, seeded
// with the plain average of its first `signal` of them. Each count at least 1 with the
// MACD line's first day at most N computes; otherwise nothing. The signal and histogram
// have values only where the signal's seed fits.
Macd movingAverageConvergence(std::span<const float> closes, MacdCounts counts);

}  // namespace vsl::chart
