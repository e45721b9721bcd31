#include "chart/studies/williams_r.h"

#include "chart/studies/window_extremes.h"

namespace vsl::chart {

DayValues williamsPercentR(std::span<const PriceRecord> days, int period) {
    if (period < 1 || static_cast<std::size_t>(period) > days.size()) return daysWithoutValues(days.size());
    const auto n = static_cast<std::size_t>(period);
    DayValues line = daysWithValuesFrom(days.size(), n);
    float* values = line.data() + 1;  // day k + 1
    forEachWindowRange(days, n, [&](std::size_t k, double high, double low) {
        const double span = high - low;
        // An empty range is rare: the branch is all but always guessed right.
        const double share = span != 0 ? (high - days[k].close) / span : 0.5;
        values[k] = static_cast<float>(-100.0 * share);
    });
    return line;
}

}  // namespace vsl::chart
