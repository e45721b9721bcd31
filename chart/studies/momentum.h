// Momentum of the closes: close(i) - close(i - n). Input holds days 1..N (element k =
// day k + 1); the line is indexed by day (study_series.h).
#pragma once

#include <span>

#include "chart/studies/study_scale.h"
#include "chart/studies/study_series.h"

namespace vsl::chart {

struct Momentum {
    // values[i] = close(i) - close(i - n) for the days computed, 0 elsewhere. The line's
    // segments end at days firstStoredDay to N, each joining the day before (firstDay);
    // the data cursor shows those days.
    StudyLine line;
    float highest = 0;  // both start at 0, so the scale always holds 0
    float lowest = 0;
    // lowest to highest; when both are 0 (no day computed, or no change) the empty scale
    // is opened to -1 .. 1, which puts the zero line across the middle of the pane.
    PaneScale scale;
};

// Day indices worked out from a fractional n are rounded to the nearest whole number,
// halves to even: the days computed run from round(n + 1) and the day looked back to is
// round(i - n); a day whose look-back falls before day 1 is not computed. The segments
// start the day after the first day computed (n + 2 for a whole n), so each joins two
// computed days. 1 <= n <= N computes; other periods compute nothing.
Momentum momentum(std::span<const float> closes, float period);

}  // namespace vsl::chart
