#include "chart/studies/momentum.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "shared/number_text.h"

namespace vsl::chart {

namespace {

int roundedDay(float day) { return static_cast<int>(roundHalfEven(static_cast<double>(day))); }

// Four floats handled by one instruction; each element is its own IEEE single. Two of
// them make the eight days done at once.
typedef float FourFloats __attribute__((vector_size(16)));
constexpr std::size_t kLanes = 8;

// values[i] = close(i) - close(i - lag) for days lag + 1 .. N, and the highest and lowest
// of them folded into `highest` and `lowest` (which come in at 0). Eight days are done at
// once, each lane keeping its own extremes: a greater (smaller) value replaces the kept one
// only when strictly beyond it, so a lane's fold and the day-by-day fold can differ only
// between equal values, and equal floats are the same bits except +0 and -0, where the
// starting +0 comes first either way.
void changesWithExtremes(std::span<const float> closes, std::size_t lag, float* values, float& highest, float& lowest) {
    const float* today = closes.data() + lag;  // day lag + 1 is closes[lag]
    const float* before = closes.data();
    float* out = values + lag + 1;
    const std::size_t count = closes.size() - lag;
    float high = highest;
    float low = lowest;
    std::size_t k = 0;
    if (count >= kLanes) {
        FourFloats highs0{}, highs1{}, lows0{}, lows1{};
        for (; k + kLanes <= count; k += kLanes) {
            FourFloats now0, now1, then0, then1;
            std::memcpy(&now0, today + k, sizeof now0);
            std::memcpy(&now1, today + k + 4, sizeof now1);
            std::memcpy(&then0, before + k, sizeof then0);
            std::memcpy(&then1, before + k + 4, sizeof then1);
            const FourFloats change0 = now0 - then0;
            const FourFloats change1 = now1 - then1;
            std::memcpy(out + k, &change0, sizeof change0);
            std::memcpy(out + k + 4, &change1, sizeof change1);
            highs0 = change0 > highs0 ? change0 : highs0;
            highs1 = change1 > highs1 ? change1 : highs1;
            lows0 = change0 < lows0 ? change0 : lows0;
            lows1 = change1 < lows1 ? change1 : lows1;
        }
        for (std::size_t l = 0; l < 4; ++l) {
            if (highs0[l] > high) high = highs0[l];
            if (lows0[l] < low) low = lows0[l];
        }
        for (std::size_t l = 0; l < 4; ++l) {
            if (highs1[l] > high) high = highs1[l];
            if (lows1[l] < low) low = lows1[l];
        }
    }
    for (; k < count; ++k) {
        const float change = today[k] - before[k];
        out[k] = change;
        if (change > high) high = change;
        if (change < low) low = change;
    }
    highest = high;
    lowest = low;
}

}  // namespace

Momentum momentum(std::span<const float> closes, float period) {
    Momentum study;
    const float dayCount = static_cast<float>(closes.size());
    if (!(period >= 1) || period > dayCount) return study;
    const int lastDay = static_cast<int>(closes.size());
    const int firstComputed = roundedDay(period + 1.0f);
    study.line.values = unfilledDays(closes.size(), static_cast<std::size_t>(std::max(firstComputed, 0)));
    float* values = study.line.values.data();
    float highest = 0;
    float lowest = 0;
    int firstRecorded = 0;
    if (period == std::floor(period)) {
        // A whole period looks back the same number of days from every day.
        const int lag = static_cast<int>(period);
        if (firstComputed <= lastDay) {
            firstRecorded = firstComputed;
            changesWithExtremes(closes, static_cast<std::size_t>(lag), values, highest, lowest);
        }
    } else {
        for (int i = firstComputed; i <= lastDay; ++i) {
            const int back = roundedDay(static_cast<float>(i) - period);
            if (back < 1) {  // a period of 1.5 would look back from day 2 to day 0
                values[i] = 0;
                continue;
            }
            if (firstRecorded == 0) firstRecorded = i;
            const float change = closes[static_cast<std::size_t>(i - 1)] - closes[static_cast<std::size_t>(back - 1)];
            values[i] = change;
            if (change > highest) highest = change;
            if (change < lowest) lowest = change;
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
    return study;
}

}  // namespace vsl::chart
