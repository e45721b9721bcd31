#include "chart/studies/volatility.h"

#include <cmath>
#include <vector>

namespace vsl::chart {

DayValues historicalVolatility(std::span<const float> closes, int period, double yearFactor) {
    DayValues line = daysWithoutValues(closes.size());
    const std::size_t size = closes.size();
    if (period < 2 || static_cast<std::size_t>(period) + 1 > size) return line;
    const auto n = static_cast<std::size_t>(period);
    // returns[k] is r of element k (day k + 1), k >= 1. A window is valid when the last
    // close of 0 or below lies before its first close.
    std::vector<double> returns(size, 0.0);
    for (std::size_t k = 1; k < size; ++k)
        if (closes[k] > 0 && closes[k - 1] > 0)
            returns[k] = std::log(static_cast<double>(closes[k]) / closes[k - 1]);
    const double divisor = static_cast<double>(n);
    const double scale = yearFactor * 100;
    std::size_t lastBad = 0;  // one past the element of the latest close of 0 or below
    for (std::size_t k = 0; k < n; ++k)
        if (!(closes[k] > 0)) lastBad = k + 1;
    float* values = line.data() + 1;
    for (std::size_t k = n; k < size; ++k) {
        if (!(closes[k] > 0)) lastBad = k + 1;
        if (lastBad > k - n) continue;  // closes k - n .. k must all be above 0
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
