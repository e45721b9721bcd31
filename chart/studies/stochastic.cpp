#include "chart/studies/stochastic.h"

#include <vector>

#include "chart/studies/running_average.h"
#include "chart/studies/window_extremes.h"

namespace vsl::chart {

Stochastic slowStochastic(std::span<const PriceRecord> days, StochasticCounts counts) {
    Stochastic study;
    study.percentK = daysWithoutValues(days.size());
    study.percentD = daysWithoutValues(days.size());
    if (counts.periods < 1 || counts.slowing < 1 || counts.averaged < 1) return study;
    const auto n = static_cast<std::size_t>(counts.periods);
    const auto slowing = static_cast<std::size_t>(counts.slowing);
    const auto averaged = static_cast<std::size_t>(counts.averaged);
    const std::size_t firstK = n + slowing - 1;  // a day number
    if (firstK > days.size()) return study;
    const WindowExtremes range = windowExtremes(days, n);
    // The raw values from element n - 1 on, gathered so the averages run over them.
    const std::size_t rawCount = days.size() - (n - 1);
    std::vector<double> raw(rawCount);
    for (std::size_t r = 0; r < rawCount; ++r) {
        const std::size_t k = r + n - 1;
        const double high = range.highest[k];
        const double low = range.lowest[k];
        const double span = high - low;
        raw[r] = span != 0 ? 100.0 * (days[k].close - low) / span : 50.0;
    }
    // smoothed[r] is %K of day r + n, from r = slowing - 1 on.
    std::vector<double> smoothed(rawCount);
    forEachRunningAverage(raw.data(), rawCount, slowing, [&](std::size_t r, double average) {
        smoothed[r] = average;
        study.percentK[r + n] = static_cast<float>(average);
    });
    study.firstDay = static_cast<int>(firstK);
    const std::size_t smoothedCount = rawCount - (slowing - 1);
    if (averaged <= smoothedCount) {
        forEachRunningAverage(smoothed.data() + (slowing - 1), smoothedCount, averaged,
                              [&](std::size_t s, double average) { study.percentD[s + firstK] = static_cast<float>(average); });
    }
    return study;
}

}  // namespace vsl::chart
