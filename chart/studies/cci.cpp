#include "chart/studies/cci.h"

#include <cmath>
#include <vector>

#include "chart/studies/running_average.h"

namespace vsl::chart {

namespace {

// Days whose windows are summed side by side: each window's deviation is its own chain
// of additions, and four independent chains keep the adder busy where one would wait on
// each addition in turn.
constexpr std::size_t kSideBySide = 4;

}  // namespace

DayValues commodityChannelIndex(std::span<const PriceRecord> days, int period) {
    DayValues line = daysWithoutValues(days.size());
    const std::size_t size = days.size();
    if (period < 1 || static_cast<std::size_t>(period) > size) return line;
    const auto n = static_cast<std::size_t>(period);
    const double divisor = static_cast<double>(n);
    std::vector<double> typical(size);  // three times the typical price
    for (std::size_t k = 0; k < size; ++k)
        typical[k] = static_cast<double>(days[k].high) + days[k].low + days[k].close;
    std::vector<double> average(size);
    forEachRunningAverage(typical.data(), size, n, [&](std::size_t k, double mean) { average[k] = mean; });
    float* values = line.data() + 1;
    const auto index = [&](std::size_t k, double deviationSum) {
        const double deviation = deviationSum / divisor;
        values[k] = deviation != 0 ? static_cast<float>((typical[k] - average[k]) / (0.015 * deviation)) : 0.0f;
    };
    std::size_t k = n - 1;
    for (; k + kSideBySide <= size; k += kSideBySide) {
        double sums[kSideBySide] = {};
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t lane = 0; lane < kSideBySide; ++lane) {
                const std::size_t day = k + lane;
                sums[lane] = sums[lane] + std::fabs(typical[day + 1 - n + j] - average[day]);
            }
        for (std::size_t lane = 0; lane < kSideBySide; ++lane) index(k + lane, sums[lane]);
    }
    for (; k < size; ++k) {
        double sum = 0;
        for (std::size_t j = k + 1 - n; j <= k; ++j) sum = sum + std::fabs(typical[j] - average[k]);
        index(k, sum);
    }
    return line;
}

}  // namespace vsl::chart
