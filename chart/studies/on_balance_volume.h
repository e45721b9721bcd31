// On-balance volume: a running total that adds the day's volume on a higher close and
// takes it off on a lower one. Input holds days 1..N (element k = day k + 1); the line is
// indexed by day (study_series.h).
#pragma once

#include <span>

#include "chart/studies/study_scale.h"
#include "chart/studies/study_series.h"

namespace vsl::chart {

struct OnBalanceVolume {
    // From 0 on day 1 (the first segment's start, not stored) through day N; the data
    // cursor shows days 2 to N.
    StudyLine line;
    float highest = 0;  // the highest total of days 2..N
    float lowest = 0;   // the lowest total, starting from 0 so the range always holds 0
    PaneScale scale;
};

// Equal closes leave the total as it is. Fewer than two days compute nothing. The highest
// total is the largest of the totals themselves, so a falling market whose totals all lie
// far below zero still gets its own scale. When every total is the same the pane's range
// is opened around it (study_scale.h).
OnBalanceVolume onBalanceVolume(std::span<const PriceRecord> days);

}  // namespace vsl::chart
