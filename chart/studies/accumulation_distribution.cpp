#include "chart/studies/accumulation_distribution.h"

namespace vsl::chart {

DayValues accumulationDistribution(std::span<const PriceRecord> days) {
    DayValues line = daysWithValuesFrom(days.size(), 1);
    float* values = line.data() + 1;
    double total = 0;
    for (std::size_t k = 0; k < days.size(); ++k) {
        const PriceRecord& day = days[k];
        const double high = day.high;
        const double low = day.low;
        const double close = day.close;
        const double range = high - low;
        // A day without a range is rare: the branch is all but always guessed right.
        if (range != 0) total = total + (((close - low) - (high - close)) / range) * day.volume;
        values[k] = static_cast<float>(total);
    }
    return line;
}

}  // namespace vsl::chart
