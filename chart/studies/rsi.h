// The relative strength index of the closes, 0 to 100, with its seed and running averages
// of gains and losses. Input holds days 1..N (element k =
// day k + 1); the line is indexed by day (study_series.h).
#pragma once

#include <span>

#include "chart/studies/study_series.h"

namespace vsl::chart {

// Seed for day n: the gains U and the losses D of days 2..n summed in day order, both
// divided by n (n - 1 differences over n); a close equal to the day before is a loss of
// 0. Each later day U = ((n - 1) x U + gain) / n and D likewise. RS = U / D, or 100 when
// D is 0; RSI = 100 - 100 / (RS + 1). The line starts at the seed on day n; the data
// cursor shows days n + 1 to N. Any 1 <= n <= N computes; other periods compute nothing.
StudyLine relativeStrengthIndex(std::span<const float> closes, int period);

}  // namespace vsl::chart
