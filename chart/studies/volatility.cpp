#include "chart/studies/volatility.h"

#include <cmath>
#include <limits>
#include <vector>

namespace vsl::chart {

namespace {

// Days whose windows are worked side by side: each window's sums are their own chains of
// additions, and independent chains keep the adder busy where one would wait on each
// addition in turn (eight cover the adder's latency twice over).
constexpr std::size_t kSideBySide = 8;

}  // namespace

DayValues historicalVolatility(std::span<const float> closes, int period, double yearFactor) {
    const std::size_t size = closes.size();
    if (period < 2 || static_cast<std::size_t>(period) + 1 > size) return daysWithoutValues(size);
    const auto n = static_cast<std::size_t>(period);
    // returns[k] is r of element k (day k + 1), k >= 1; NaN where either close is 0 or
    // below, so that every window holding such a close works out to NaN, no value.
    std::vector<double> returns(size, std::numeric_limits<double>::quiet_NaN());
    for (std::size_t k = 1; k < size; ++k)
        if (closes[k] > 0 && closes[k - 1] > 0)
            returns[k] = std::log(static_cast<double>(closes[k]) / closes[k - 1]);
    const double divisor = static_cast<double>(n);
    const double scale = yearFactor * 100;
    DayValues line = daysWithValuesFrom(size, n + 1);
    float* values = line.data() + 1;  // day k + 1
    // Element k's window is returns[k + 1 - n .. k]: its mean first, then the squared
    // distances from it, each summed from the oldest day.
    std::size_t k = n;
    for (; k + kSideBySide <= size; k += kSideBySide) {
        double sums[kSideBySide] = {};
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t lane = 0; lane < kSideBySide; ++lane) sums[lane] = sums[lane] + returns[k + lane + 1 - n + j];
        double means[kSideBySide], squares[kSideBySide] = {};
        for (std::size_t lane = 0; lane < kSideBySide; ++lane) means[lane] = sums[lane] / divisor;
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t lane = 0; lane < kSideBySide; ++lane) {
                const double distance = returns[k + lane + 1 - n + j] - means[lane];
                squares[lane] = squares[lane] + distance * distance;
            }
        for (std::size_t lane = 0; lane < kSideBySide; ++lane)
            values[k + lane] = static_cast<float>(std::sqrt(squares[lane] / (divisor - 1)) * scale);
    }
    for (; k < size; ++k) {
        double sum = 0;
        for (std::size_t j = k + 1 - n; j <= k; ++j) sum = sum + returns[j];
        const double mean = sum / divisor;
        double squares = 0;
        for (std::size_t j = k + 1 - n; j <= k; ++j) {
            const double distance = returns[j] - mean;
            squares = squares + distance * distance;
        }
        values[k] = static_cast<float>(std::sqrt(squares / (divisor - 1)) * scale);
    }
    return line;
}

}  // namespace vsl::chart
