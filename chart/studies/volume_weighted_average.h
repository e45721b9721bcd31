// The volume-weighted moving average of the closes: each day of the window weighs its
// close by its volume. Input holds days 1..N (element k = day k + 1); the line is indexed
// by day (study_series.h).
#pragma once

#include <span>

#include "chart/studies/study_series.h"

namespace vsl::chart {

// Seed at day m: V = volume(1) + ... + volume(m), W = close(1) x volume(1) + ... in day
// order, A = W / V. Each later day V drops the leaving day's volume and adds the new
// day's, W drops volume x close of the leaving day and adds close x volume of the new one,
// and B = W / V. The data cursor shows days m + 1 to N.
//
// When the seed window holds no volume nothing is computed. A later window without volume
// (a run of days that traded nothing, or sums that rounding leaves at or below 0) has no
// weighted price of its own: that day keeps the previous day's average, so the line runs
// flat through the gap and picks up again when volume returns.
StudyLine volumeWeightedAverage(std::span<const PriceRecord> days, int period);

}  // namespace vsl::chart
