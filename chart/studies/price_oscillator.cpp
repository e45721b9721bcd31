/*
 * Feeds each close to two running averages, one per count, and writes their difference from the
 * first day on which both windows are full.
 */
#include "chart/studies/price_oscillator.h"

#include <algorithm>

#include "chart/studies/running_average.h"

namespace vsl::chart {

DayValues priceOscillator(std::span<const float> closes, int shortCount, int longCount) {
    const std::size_t size = closes.size();
    if (shortCount < 1 || longCount < 1 || static_cast<std::size_t>(std::max(shortCount, longCount)) > size)
        return daysWithoutValues(size);
    const auto first = static_cast<std::size_t>(std::max(shortCount, longCount));  // a day number
    DayValues line = daysWithValuesFrom(size, first);
    float* values = line.data() + 1;  // day k + 1
    RunningAverage shorter(static_cast<std::size_t>(shortCount));
    RunningAverage longer(static_cast<std::size_t>(longCount));
    for (std::size_t k = 0; k < size; ++k) {
        const bool shortReady = shorter.add(closes[k]);
        // The call to longer.add stands first so that it takes every close, even while the shorter
        // average is not ready; counts of 3 and 5 give a first value on day 5.
        if (longer.add(closes[k]) && shortReady) values[k] = static_cast<float>(shorter.average() - longer.average());
    }
    return line;
}

}  // namespace vsl::chart
