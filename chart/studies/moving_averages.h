// Simple, exponential and displaced moving averages of one chosen daily price, and the
// request text that chooses them ("20", "E10H", "5A"). Inputs hold days 1..N (element
// k = day k + 1); lines are indexed by day (study_series.h).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "chart/studies/study_series.h"

namespace vsl::chart {

enum class AverageKind { Simple, Exponential, Displaced };

// What a typed request asks for: the period count, the price averaged (by the text's last
// letter: O open, H high, L low, A typical, anything else close) and the label shown for
// the average (the text with "E" in front for an exponential one, "D" for a displaced one).
struct AverageRequest {
    int period = 0;
    PriceKind price = PriceKind::Close;
    std::string label;
};

// The period is the number the text starts with, rounded to the nearest whole number
// (halves to even). A period below 1 or above the days loaded is refused: nothing.
std::optional<AverageRequest> readAverageRequest(std::string_view typed, AverageKind kind, int dayCount);

// The displaced average's shift in days, as typed (fractions and negatives kept; 0 when
// nothing or no number is typed).
float averageDisplacement(std::string_view typed);

// The average over `period` days (1 <= period <= N, else nothing is computed), seeded at
// day `period` and running to day N; the data cursor shows days period + 1 to N.
//
// Simple: the seed is P(1) + ... + P(n) added in day order, divided by n; each later day
// the running sum first drops the day leaving the window, then adds the new one, and is
// divided by n.
StudyLine simpleMovingAverage(std::span<const float> prices, int period);

// Exponential, with a = 2 / (n + 1): the seed weighs day n by 1 and the day k before it
// by a^k (powers of a itself), W / T with W and T summed from day n backwards; each later
// day B = A + (P(i) - A) x a.
StudyLine exponentialMovingAverage(std::span<const float> prices, int period);

// The average of a kind with its displacement in days (0 unless displaced). A
// displacement only moves the drawing sideways, except that a negative one also stores
// the last value on the last day, where a flat line joins the shifted end to it.
StudyLine movingAverage(std::span<const float> prices, AverageKind kind, int period, float displacement);

}  // namespace vsl::chart
