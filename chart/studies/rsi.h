// The relative strength index of the closes, 0 to 100, with its seed, running averages
// of gains and losses, reference levels and caption. Input holds days 1..N (element k =
// day k + 1); the line is indexed by day (study_series.h).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "chart/studies/study_series.h"

namespace vsl::chart {

// The period typed, rounded to the nearest whole number (halves to even). It must leave
// room for the averages to run: 4 <= n <= N - n - 2, otherwise nothing.
std::optional<int> relativeStrengthPeriod(std::string_view typed, int dayCount);

// Seed for day n: the gains U and the losses D of days 2..n summed in day order, both
// divided by n (n - 1 differences over n); a close equal to the day before is a loss of
// 0. Each later day U = ((n - 1) x U + gain) / n and D likewise. RS = U / D, or 100 when
// D is 0; RSI = 100 - 100 / (RS + 1). The line starts at the seed on day n; the data
// cursor shows days n + 1 to N. Any 1 <= n <= N computes; other periods compute nothing.
StudyLine relativeStrengthIndex(std::span<const float> closes, int period);

// The world y, in the study label frame, of a reference level's label:
// 350 - INT((102 - level) x 94 / 104) (326, 303 and 281 for 75, 50 and 25).
float relativeStrengthLabelY(float level);

// The caption: the number text of n, " per. ", "RSI =", the number text of INT(RSI)
// (" 14 per. RSI = 56").
std::string relativeStrengthCaption(int period, float lastValue);

}  // namespace vsl::chart
