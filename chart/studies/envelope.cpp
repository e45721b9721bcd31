#include "chart/studies/envelope.h"

#include "chart/studies/running_average.h"

namespace vsl::chart {

Envelope envelope(std::span<const float> closes, int period, double percent) {
    Envelope study;
    study.average = daysWithoutValues(closes.size());
    study.upper = daysWithoutValues(closes.size());
    study.lower = daysWithoutValues(closes.size());
    if (period < 1 || static_cast<std::size_t>(period) > closes.size()) return study;
    const double above = 1 + percent / 100;
    const double below = 1 - percent / 100;
    float* average = study.average.data() + 1;
    float* upper = study.upper.data() + 1;
    float* lower = study.lower.data() + 1;
    forEachRunningAverage(closes.data(), closes.size(), static_cast<std::size_t>(period),
                          [&](std::size_t k, double mean) {
                              average[k] = static_cast<float>(mean);
                              upper[k] = static_cast<float>(mean * above);
                              lower[k] = static_cast<float>(mean * below);
                          });
    study.firstDay = period;
    return study;
}

}  // namespace vsl::chart
