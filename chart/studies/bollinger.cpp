#include "chart/studies/bollinger.h"

#include <array>
#include <cmath>
#include <cstring>

#include "shared/number_text.h"

namespace vsl::chart {

namespace {

// Days whose windows are summed together. Each lane's sum is its own chain of additions,
// so many lanes keep the adder busy while every chain keeps the oldest-first order.
constexpr std::size_t kLanes = 16;

// The sum of squared distances from `mean` over the n closes starting at `window`.
float squaredDistances(const float* window, std::size_t n, float mean) {
    float sum = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const float distance = window[k] - mean;
        sum = sum + distance * distance;
    }
    return sum;
}

// Four floats handled by one instruction; each element is its own IEEE single, added and
// multiplied exactly as a lone float would be.
typedef float FourFloats __attribute__((vector_size(16)));

FourFloats loadFour(const float* from) {
    FourFloats four;
    std::memcpy(&four, from, sizeof four);
    return four;
}

// The same for kLanes consecutive days: lane l's window starts at window + l.
void squaredDistancesSideBySide(const float* window, std::size_t n, const float* means, float* sums) {
    static_assert(kLanes == 16);
    const FourFloats mean0 = loadFour(means), mean1 = loadFour(means + 4), mean2 = loadFour(means + 8),
                     mean3 = loadFour(means + 12);
    FourFloats sum0{}, sum1{}, sum2{}, sum3{};
    for (std::size_t k = 0; k < n; ++k) {
        const float* closes = window + k;
        const FourFloats distance0 = loadFour(closes) - mean0;
        const FourFloats distance1 = loadFour(closes + 4) - mean1;
        const FourFloats distance2 = loadFour(closes + 8) - mean2;
        const FourFloats distance3 = loadFour(closes + 12) - mean3;
        sum0 = sum0 + distance0 * distance0;
        sum1 = sum1 + distance1 * distance1;
        sum2 = sum2 + distance2 * distance2;
        sum3 = sum3 + distance3 * distance3;
    }
    std::memcpy(sums, &sum0, sizeof sum0);
    std::memcpy(sums + 4, &sum1, sizeof sum1);
    std::memcpy(sums + 8, &sum2, sizeof sum2);
    std::memcpy(sums + 12, &sum3, sizeof sum3);
}

}  // namespace

std::optional<int> bollingerPeriod(std::string_view typed, int dayCount) {
    const float typedPeriod = readSingle(typed);
    const double period = typedPeriod == 0 ? 20.0 : roundHalfEven(static_cast<double>(typedPeriod));
    if (period > dayCount || period < 1) return std::nullopt;
    return static_cast<int>(period);
}

BollingerBands bollingerBands(std::span<const float> closes, int period) {
    BollingerBands bands;
    if (period < 1 || static_cast<std::size_t>(period) > closes.size()) return bands;
    const std::size_t dayCount = closes.size();
    const auto n = static_cast<std::size_t>(period);
    const float divisor = static_cast<float>(period);
    bands.firstDay = period;
    bands.upper.assign(dayCount + 1, 0.0f);
    bands.lower.assign(dayCount + 1, 0.0f);

    // The means first, in day order: they only depend on the running sum. They are kept
    // in `lower` until the deviations replace them by the band.
    float* means = bands.lower.data();
    float sum = 0;
    for (std::size_t k = 0; k < n; ++k) sum += closes[k];
    means[n] = sum / divisor;
    for (std::size_t i = n + 1; i <= dayCount; ++i) {
        sum = sum - closes[i - 1 - n];
        sum = sum + closes[i - 1];
        means[i] = sum / divisor;
    }

    // Day i's window is days i - n + 1 .. i, that is closes[i - n] .. closes[i - 1].
    std::array<float, kLanes> sums;
    std::size_t i = n;
    for (; i + kLanes - 1 <= dayCount; i += kLanes) {
        squaredDistancesSideBySide(closes.data() + (i - n), n, means + i, sums.data());
        for (std::size_t l = 0; l < kLanes; ++l) {
            const float mean = means[i + l];
            const float deviation = std::sqrt(sums[l] / divisor);
            bands.upper[i + l] = 2.0f * deviation + mean;
            bands.lower[i + l] = mean - 2.0f * deviation;
        }
    }
    for (; i <= dayCount; ++i) {
        const float mean = means[i];
        const float deviation = std::sqrt(squaredDistances(closes.data() + (i - n), n, mean) / divisor);
        bands.upper[i] = 2.0f * deviation + mean;
        bands.lower[i] = mean - 2.0f * deviation;
    }
    return bands;
}

}  // namespace vsl::chart
