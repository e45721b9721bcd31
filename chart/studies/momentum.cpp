#include "chart/studies/momentum.h"

#include <cmath>

#include "shared/number_text.h"

namespace vsl::chart {

namespace {

int roundedDay(float day) { return static_cast<int>(roundHalfEven(static_cast<double>(day))); }

}  // namespace

std::optional<float> momentumPeriod(std::string_view typed, int dayCount) {
    float period = readSingle(typed);
    if (period == 0) period = 14;
    if (period > static_cast<float>(dayCount) || period < 1) return std::nullopt;
    return period;
}

Momentum momentum(std::span<const float> closes, float period) {
    Momentum study;
    const float dayCount = static_cast<float>(closes.size());
    if (!(period >= 1) || period > dayCount) return study;
    const int lastDay = static_cast<int>(closes.size());
    const int firstComputed = roundedDay(period + 1.0f);
    study.line.values.assign(closes.size() + 1, 0.0f);
    float* values = study.line.values.data();
    float highest = 0;
    float lowest = 0;
    int firstRecorded = 0;
    const auto record = [&](int day, float change) {
        values[day] = change;
        if (change > highest) highest = change;
        if (change < lowest) lowest = change;
    };
    if (period == std::floor(period)) {
        // A whole period looks back the same number of days from every day.
        const int lag = static_cast<int>(period);
        if (firstComputed <= lastDay) firstRecorded = firstComputed;
        for (int i = firstComputed; i <= lastDay; ++i)
            record(i, closes[static_cast<std::size_t>(i - 1)] - closes[static_cast<std::size_t>(i - 1 - lag)]);
    } else {
        for (int i = firstComputed; i <= lastDay; ++i) {
            const int back = roundedDay(static_cast<float>(i) - period);
            if (back < 1) continue;  // a period of 1.5 would look back from day 2 to day 0
            if (firstRecorded == 0) firstRecorded = i;
            record(i, closes[static_cast<std::size_t>(i - 1)] - closes[static_cast<std::size_t>(back - 1)]);
        }
    }
    // The line starts at the first day computed and the segments (and the days the data
    // cursor shows) one day later. Rounding both n + 1 and n + 2 would let a half period
    // start a segment on a day never computed (2.5: both round to 4), drawn up from 0.
    study.line.firstDay = firstRecorded != 0 ? firstRecorded : firstComputed;
    study.line.firstStoredDay = study.line.firstDay + 1;
    study.highest = highest;
    study.lowest = lowest;
    study.scale = openedScale(lowest, highest);
    const float share = study.scale.top / (study.scale.top - study.scale.bottom);
    study.zeroLabelY = 350.0f - std::floor(share * 94.0f);
    return study;
}

std::string momentumLowLabel(const Momentum& study) { return numberText(std::floor(study.lowest)); }
std::string momentumHighLabel(const Momentum& study) { return numberText(std::floor(study.highest)); }

}  // namespace vsl::chart
