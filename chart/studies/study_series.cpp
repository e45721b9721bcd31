/*
 * Flattens day records into plain series for computation, and spreads a computed line into the
 * day-indexed array the data cursor reads.
 */
#include "chart/studies/study_series.h"

namespace vsl::chart {

std::vector<float> pricesOf(std::span<const PriceRecord> days, PriceKind kind) {
    std::vector<float> prices(days.size());
    for (std::size_t k = 0; k < days.size(); ++k) prices[k] = priceOf(days[k], kind);
    return prices;
}

std::vector<float> volumesOf(std::span<const PriceRecord> days) {
    std::vector<float> volumes(days.size());
    for (std::size_t k = 0; k < days.size(); ++k) volumes[k] = days[k].volume;
    return volumes;
}

std::vector<float> storedValuesOf(const StudyLine& line, int dayCount) {
    // A dayCount of 0 still yields the unused element 0; a negative one yields an empty vector.
    std::vector<float> stored(dayCount >= 0 ? static_cast<std::size_t>(dayCount) + 1 : 0, 0.0f);
    for (int day = 1; day <= dayCount; ++day) stored[static_cast<std::size_t>(day)] = line.storedValue(day);
    return stored;
}

}  // namespace vsl::chart
