/*
 * Works out the grid step, scale tops and running volume average from the arguments alone, with no
 * state kept between calls.
 */
#include "chart/studies/volume_math.h"

#include <cmath>
#include <string>

#include "shared/number_text.h"

namespace vsl::chart {

float roundedGridStep(float value) {
    // The fraction goes before the text is measured: 1234.5 becomes 1234, five characters with its
    // leading blank, and so takes the step of 10.
    const std::size_t length = numberText(std::trunc(value)).size();
    if (length <= 2) return value;
    if (length <= 5) return std::trunc(value / 10.0f) * 10.0f;
    return std::trunc(value / 10000.0f) * 10000.0f;
}

float volumeScaleTop(float largestVolume) { return largestVolume + largestVolume * 0.1f + 1.0f; }

float openInterestScaleTop(float largestOpenInterest) { return largestOpenInterest + largestOpenInterest * 0.05f; }

std::vector<float> movingVolumeAverage(std::span<const float> volumes, int period) {
    std::vector<float> averages;
    if (period < 1 || static_cast<std::size_t>(period) > volumes.size()) return averages;
    averages.assign(volumes.size(), 0.0f);
    const auto m = static_cast<std::size_t>(period);
    const float divisor = static_cast<float>(period);
    float sum = 0;
    for (std::size_t k = 0; k < m; ++k) sum += volumes[k];
    averages[m - 1] = sum / divisor;
    for (std::size_t i = m; i < volumes.size(); ++i) {
        // Volumes 10, 20, 60 with period 2: the seed sum is 30, then 30 - 10 + 60 = 80, giving
        // averages 0, 15, 40.
        sum = sum - volumes[i - m];
        sum = sum + volumes[i];
        averages[i] = sum / divisor;
    }
    return averages;
}

}  // namespace vsl::chart
