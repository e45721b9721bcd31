#include "chart/studies/on_balance_volume.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace vsl::chart {

OnBalanceVolume onBalanceVolume(std::span<const PriceRecord> days) {
    OnBalanceVolume study;
    if (days.size() < 2) return study;
    study.line.values = unfilledDays(days.size(), 2);  // the loop below writes days 2..N
    study.line.firstDay = 1;
    study.line.firstStoredDay = 2;
    float* values = study.line.values.data();
    float total = 0;
    float highest = -INFINITY;
    float lowest = 0;
    for (std::size_t i = 2; i <= days.size(); ++i) {
        const float close = days[i - 1].close;
        const float previous = days[i - 2].close;
        // Chosen by bit masks rather than a jump, as up and down days follow no pattern a
        // predictor could learn; adding the volume with its sign bit flipped is the same
        // IEEE operation as subtracting it, and adding +0 leaves the total as it is.
        const auto volume = std::bit_cast<std::uint32_t>(days[i - 1].volume);
        const std::uint32_t up = 0u - static_cast<std::uint32_t>(close > previous);
        const std::uint32_t down = 0u - static_cast<std::uint32_t>(close < previous);
        total = total + std::bit_cast<float>((volume & up) | ((volume ^ 0x80000000u) & down));
        values[i] = total;
        if (total > highest) highest = total;
        if (total < lowest) lowest = total;
    }
    study.highest = highest;
    study.lowest = lowest;
    const float margin = std::fabs((highest - lowest) * 0.05f);
    study.scale = openedScale(lowest - margin, highest + margin);
    return study;
}

}  // namespace vsl::chart
