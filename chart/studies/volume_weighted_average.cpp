/*
 * Slides a volume sum and a price-times-volume sum along the days and divides the second by the
 * first, so the cost does not grow with the period.
 */
#include "chart/studies/volume_weighted_average.h"

#include <cmath>

namespace vsl::chart {

StudyLine volumeWeightedAverage(std::span<const PriceRecord> days, int period) {
    if (period < 1 || static_cast<std::size_t>(period) > days.size()) return {};
    const auto m = static_cast<std::size_t>(period);
    float volume = 0;
    float weighted = 0;
    for (std::size_t k = 0; k < m; ++k) {
        volume = volume + days[k].volume;
        weighted = weighted + days[k].close * days[k].volume;
    }
    // Written as a negation so that a NaN sum is turned away along with zero.
    if (!(volume > 0)) return {};
    StudyLine line;
    line.values = unfilledDays(days.size(), m);  // the loop below writes days m..N
    line.firstDay = period;
    line.firstStoredDay = period + 1;
    float* values = line.values.data();
    float average = weighted / volume;
    values[m] = average;
    // Day i is days[i - 1]; the day leaving the window is days[i - 1 - m].
    for (std::size_t i = m + 1; i <= days.size(); ++i) {
        const PriceRecord& leaving = days[i - 1 - m];
        const PriceRecord& entering = days[i - 1];
        // Closes 10, 20, 30 with volumes 1, 3, 1 and m = 2: the seed is 70 / 4 = 17.5, day 3 is
        // (70 - 10 + 30) / 4 = 22.5.
        volume = volume - leaving.volume;
        volume = volume + entering.volume;
        weighted = weighted - leaving.volume * leaving.close;
        weighted = weighted + entering.close * entering.volume;
        if (volume > 0) {
            const float next = weighted / volume;
            // A sum that has overflowed gives infinity or NaN here; the previous average is kept
            // instead.
            if (std::isfinite(next)) average = next;
        }
        values[i] = average;
    }
    return line;
}

}  // namespace vsl::chart
