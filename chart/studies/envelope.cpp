/*
 * Computes a running mean of the closes and scales it by two fixed factors into an upper and a
 * lower line. One pass fills the three lines together, and the close at element k is written to
 * day k + 1.
 */
#include "chart/studies/envelope.h"

#include "chart/studies/running_average.h"

namespace vsl::chart {

Envelope envelope(std::span<const float> closes, int period, double percent) {
    Envelope study;
    const std::size_t size = closes.size();
    if (period < 1 || static_cast<std::size_t>(period) > size) {
        study.average = daysWithoutValues(size);
        study.upper = daysWithoutValues(size);
        study.lower = daysWithoutValues(size);
        return study;
    }
    const auto n = static_cast<std::size_t>(period);
    study.average = daysWithValuesFrom(size, n);
    study.upper = daysWithValuesFrom(size, n);
    study.lower = daysWithValuesFrom(size, n);
    // A percent of 5 gives 1.05 and 0.95, so a mean of 40 has its band at 42 and 38.
    const double above = 1 + percent / 100;
    const double below = 1 - percent / 100;
    RunningAverage window(n);
    for (std::size_t k = 0; k < size; ++k) {
        if (!window.add(closes[k])) continue;
        const double mean = window.average();
        study.average[k + 1] = static_cast<float>(mean);
        study.upper[k + 1] = static_cast<float>(mean * above);
        study.lower[k + 1] = static_cast<float>(mean * below);
    }
    study.firstDay = period;
    return study;
}

}  // namespace vsl::chart
