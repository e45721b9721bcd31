#include "chart/studies/price_oscillator.h"

#include <algorithm>
#include <vector>

#include "chart/studies/running_average.h"

namespace vsl::chart {

DayValues priceOscillator(std::span<const float> closes, int shortCount, int longCount) {
    DayValues line = daysWithoutValues(closes.size());
    const std::size_t size = closes.size();
    if (shortCount < 1 || longCount < 1 || static_cast<std::size_t>(std::max(shortCount, longCount)) > size)
        return line;
    const auto shorter = static_cast<std::size_t>(shortCount);
    const auto longer = static_cast<std::size_t>(longCount);
    const std::size_t first = std::max(shorter, longer) - 1;  // the first element both averages have
    // The short average of each element, then the long one taken off it in place.
    std::vector<double> shortAverage(size);
    forEachRunningAverage(closes.data(), size, shorter, [&](std::size_t k, double average) { shortAverage[k] = average; });
    float* values = line.data() + 1;
    forEachRunningAverage(closes.data(), size, longer, [&](std::size_t k, double average) {
        if (k >= first) values[k] = static_cast<float>(shortAverage[k] - average);
    });
    return line;
}

}  // namespace vsl::chart
