/*
 * Turns each day's close into its place in the recent range and passes it through two running
 * averages in a chain: the first gives %K, and each %K value feeds the second, which gives %D.
 * With counts 14, 3 and 3, the raw values start on day 14, %K on day 16 and %D on day 18.
 */
#include "chart/studies/stochastic.h"

#include "chart/studies/running_average.h"
#include "chart/studies/window_extremes.h"

namespace vsl::chart {

Stochastic slowStochastic(std::span<const PriceRecord> days, StochasticCounts counts) {
    Stochastic study;
    const std::size_t size = days.size();
    // The counts are tested for being positive before the casts, and the sum is made in size_t, so
    // large counts cannot overflow an int.
    if (counts.periods < 1 || counts.slowing < 1 || counts.averaged < 1 ||
        static_cast<std::size_t>(counts.periods) + static_cast<std::size_t>(counts.slowing) - 1 > size) {
        study.percentK = daysWithoutValues(size);
        study.percentD = daysWithoutValues(size);
        return study;
    }
    const auto n = static_cast<std::size_t>(counts.periods);
    const std::size_t firstK = n + static_cast<std::size_t>(counts.slowing) - 1;  // a day number
    study.percentK = daysWithValuesFrom(size, firstK);
    study.percentD = daysWithValuesFrom(size, firstK + static_cast<std::size_t>(counts.averaged) - 1);
    study.firstDay = static_cast<int>(firstK);
    float* percentK = study.percentK.data() + 1;  // day k + 1
    float* percentD = study.percentD.data() + 1;
    RunningAverage slowing(static_cast<std::size_t>(counts.slowing));
    RunningAverage averaged(static_cast<std::size_t>(counts.averaged));
    forEachWindowRange(days, n, [&](std::size_t k, double high, double low) {
        const double span = high - low;
        // An empty range is rare: the branch is all but always guessed right.
        const double raw = span != 0 ? 100.0 * (days[k].close - low) / span : 50.0;
        if (!slowing.add(raw)) return;
        const double smoothed = slowing.average();
        percentK[k] = static_cast<float>(smoothed);
        // The second average takes the double value, not the float just stored, so %D carries no
        // rounding from %K's line.
        if (averaged.add(smoothed)) percentD[k] = static_cast<float>(averaged.average());
    });
    return study;
}

}  // namespace vsl::chart
