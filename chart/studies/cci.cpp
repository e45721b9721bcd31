#include "chart/studies/cci.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/studies/running_average.h"

namespace vsl::chart {

namespace {

// Days whose windows are summed side by side: each window's deviation is its own chain
// of additions, and four independent chains keep the adder busy where one would wait on
// each addition in turn.
constexpr std::size_t kSideBySide = 4;
// Days worked at a time, so that the typical prices and averages kept are a chunk's and
// not the whole series'.
constexpr std::size_t kChunk = 1024;

}  // namespace

DayValues commodityChannelIndex(std::span<const PriceRecord> days, int period) {
    const std::size_t size = days.size();
    if (period < 1 || static_cast<std::size_t>(period) > size) return daysWithoutValues(size);
    const auto n = static_cast<std::size_t>(period);
    DayValues line = daysWithValuesFrom(size, n);
    float* values = line.data() + 1;  // day k + 1
    const double divisor = static_cast<double>(n);
    // typical[j] is three times the typical price of element start + 1 - n + j: a chunk
    // keeps the n - 1 elements before it, which its first windows reach back to.
    std::vector<double> typical(kChunk + n - 1);
    std::vector<double> average(kChunk);
    RunningAverage window(n);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        typical[k] = static_cast<double>(days[k].high) + days[k].low + days[k].close;
        window.add(typical[k]);
    }
    for (std::size_t start = n - 1; start < size; start += kChunk) {
        const std::size_t count = std::min(kChunk, size - start);
        if (start != n - 1)  // the previous chunk's last n - 1 typical prices move to the front
            std::copy(typical.begin() + static_cast<std::ptrdiff_t>(kChunk), typical.end(), typical.begin());
        for (std::size_t j = 0; j < count; ++j) {
            const PriceRecord& day = days[start + j];
            const double value = static_cast<double>(day.high) + day.low + day.close;
            typical[n - 1 + j] = value;
            window.add(value);
            average[j] = window.average();
        }
        // Day start + j's window is typical[j .. j + n - 1].
        const auto index = [&](std::size_t j, double deviationSum) {
            const double deviation = deviationSum / divisor;
            values[start + j] =
                deviation != 0 ? static_cast<float>((typical[n - 1 + j] - average[j]) / (0.015 * deviation)) : 0.0f;
        };
        std::size_t j = 0;
        for (; j + kSideBySide <= count; j += kSideBySide) {
            double sums[kSideBySide] = {};
            for (std::size_t w = 0; w < n; ++w)
                for (std::size_t lane = 0; lane < kSideBySide; ++lane)
                    sums[lane] = sums[lane] + std::fabs(typical[j + lane + w] - average[j + lane]);
            for (std::size_t lane = 0; lane < kSideBySide; ++lane) index(j + lane, sums[lane]);
        }
        for (; j < count; ++j) {
            double sum = 0;
            for (std::size_t w = 0; w < n; ++w) sum = sum + std::fabs(typical[j + w] - average[j]);
            index(j, sum);
        }
    }
    return line;
}

}  // namespace vsl::chart
