/*
 * Measures the average rise of the closes against their average fall and scales the ratio to an
 * index. The first days are summed into a seed, and each later day blends its own change into both
 * averages. Those averages carry from day to day, so days are worked in order.
 */
#include "chart/studies/rsi.h"

#include <cmath>

namespace vsl::chart {

namespace {

float strengthIndex(float gains, float losses) {
    // With no losses the ratio is pinned at 100, so an unbroken rise reads 100 - 100 / 101, about
    // 99.01.
    const float strength = losses != 0 ? gains / losses : 100.0f;
    return 100.0f - 100.0f / (strength + 1.0f);
}

}  // namespace

StudyLine relativeStrengthIndex(std::span<const float> closes, int period) {
    // The sign is tested first because a negative period cast to std::size_t would turn huge.
    if (period < 1 || static_cast<std::size_t>(period) > closes.size()) return {};
    const auto n = static_cast<std::size_t>(period);
    const float divisor = static_cast<float>(period);
    const float keep = static_cast<float>(period - 1);
    StudyLine line;
    line.values = unfilledDays(closes.size(), n);  // the loop below writes days n..N
    line.firstDay = period;
    line.firstStoredDay = period + 1;
    float* values = line.values.data();
    float gains = 0;
    float losses = 0;
    // Day i is closes[i - 1].
    for (std::size_t i = 2; i <= n; ++i) {
        const float change = closes[i - 1] - closes[i - 2];
        if (closes[i - 1] > closes[i - 2]) gains = gains + change;
        else losses = losses + std::fabs(change);
    }
    gains = gains / divisor;
    losses = losses / divisor;
    values[n] = strengthIndex(gains, losses);
    for (std::size_t i = n + 1; i <= closes.size(); ++i) {
        const float change = closes[i - 1] - closes[i - 2];
        // Selected without a jump: rising and falling days follow no pattern.
        const bool rising = closes[i - 1] > closes[i - 2];
        const float gain = rising ? change : 0.0f;
        const float loss = rising ? 0.0f : std::fabs(change);
        gains = (keep * gains + gain) / divisor;
        losses = (keep * losses + loss) / divisor;
        values[i] = strengthIndex(gains, losses);
    }
    return line;
}

}  // namespace vsl::chart
