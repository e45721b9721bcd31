#include "chart/studies/williams_r.h"

#include "chart/studies/window_extremes.h"

namespace vsl::chart {

DayValues williamsPercentR(std::span<const PriceRecord> days, int period) {
    DayValues line = daysWithoutValues(days.size());
    if (period < 1 || static_cast<std::size_t>(period) > days.size()) return line;
    const auto n = static_cast<std::size_t>(period);
    const WindowExtremes range = windowExtremes(days, n);
    float* values = line.data() + 1;  // day k + 1
    for (std::size_t k = n - 1; k < days.size(); ++k) {
        const double high = range.highest[k];
        const double low = range.lowest[k];
        const double span = high - low;
        // Selected without a jump: an empty range is rare and follows no pattern.
        const double share = span != 0 ? (high - days[k].close) / span : 0.5;
        values[k] = static_cast<float>(-100.0 * share);
    }
    return line;
}

}  // namespace vsl::chart
