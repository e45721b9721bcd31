// The day lines of the studies worked out in double precision: each value is the double
// result rounded once to single precision, and a day the study leaves without a value
// holds NaN. Such a day draws nothing (no segment reaches it) and the data cursor shows 0
// for it. Lines are indexed by day, 0..N, day 0 never has a value (study_series.h).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "chart/studies/day_values.h"

namespace vsl::chart {

inline constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

inline bool hasValue(float value) { return !std::isnan(value); }

// A double result as the line holds it: rounded to single precision, and no value when the
// result is beyond the single range (a ratio against a price next to 0).
inline float singleOrNoValue(double value) {
    const auto single = static_cast<float>(value);
    return std::isfinite(single) ? single : kNoValue;
}

// Days 0..lastDay, none of them with a value yet.
inline DayValues daysWithoutValues(std::size_t lastDay) { return DayValues(lastDay + 1, kNoValue); }

// What the data cursor reads from a line: the value, or 0 on a day without one.
inline float storedValue(std::span<const float> line, int day) {
    if (day < 0 || static_cast<std::size_t>(day) >= line.size()) return 0;
    const float value = line[static_cast<std::size_t>(day)];
    return hasValue(value) ? value : 0.0f;
}

// Days 0..lastDay where days before firstDay have no value and the others are left for
// the study to write, each of them (the lines are long and written once).
inline DayValues daysWithValuesFrom(std::size_t lastDay, std::size_t firstDay) {
    DayValues values(lastDay + 1);
    std::fill_n(values.data(), std::min(firstDay, values.size()), kNoValue);
    return values;
}

// The stored values of a line for days 0..dayCount.
inline std::vector<float> storedLineValues(std::span<const float> line, int dayCount) {
    std::vector<float> stored(dayCount >= 0 ? static_cast<std::size_t>(dayCount) + 1 : 0, 0.0f);
    for (int day = 0; day <= dayCount; ++day) stored[static_cast<std::size_t>(day)] = storedValue(line, day);
    return stored;
}

// Whether any day of the line has a value.
inline bool anyValue(std::span<const float> line) { return std::any_of(line.begin(), line.end(), hasValue); }

// The value of the last day, NaN when it has none (or the line is empty).
inline float lastValue(std::span<const float> line) { return line.empty() ? kNoValue : line.back(); }

}  // namespace vsl::chart
