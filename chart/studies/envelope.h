// The envelope: the plain average of the closes with a band a fixed percentage above and
// below it. Input holds days 1..N (element k = day k + 1); the lines are indexed by day
// (defined_days.h).
#pragma once

#include <span>

#include "chart/studies/defined_days.h"

namespace vsl::chart {

struct Envelope {
    DayValues average;  // days n..N
    DayValues upper;    // average x (1 + percent / 100)
    DayValues lower;    // average x (1 - percent / 100)
    int firstDay = 0;   // n; 0 when nothing was computed
    bool computed() const { return firstDay >= 1; }
};

// 1 <= n <= N computes; otherwise no value on any day.
Envelope envelope(std::span<const float> closes, int period, double percent);

}  // namespace vsl::chart
