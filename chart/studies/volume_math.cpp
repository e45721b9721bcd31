/*
 * Arithmetic for two panes: grid steps, scale tops, label positions and texts, and a running
 * average. The functions share no state; the link is the scale top, which a caller computes first
 * and then hands to paneLabelY as the divisor.
 */
#include "chart/studies/volume_math.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shared/number_text.h"

namespace vsl::chart {

float roundedGridStep(float value) {
    const std::size_t length = numberText(std::trunc(value)).size();
    // A positive value that gets past this test has at least two digits, so cutting to tens cannot
    // give a step of 0: 57 becomes 50.
    if (length <= 2) return value;
    if (length <= 5) return std::trunc(value / 10.0f) * 10.0f;
    return std::trunc(value / 10000.0f) * 10000.0f;
}

// The added 1 keeps the top above 0 when the largest volume is 0, so it can serve as a divisor in
// paneLabelY.
float volumeScaleTop(float largestVolume) { return largestVolume + largestVolume * 0.1f + 1.0f; }

float openInterestScaleTop(float largestOpenInterest) {
    return largestOpenInterest + largestOpenInterest * 0.05f;
}

float paneLabelY(float y, float scaleTop) {
    float share = y / scaleTop;
    share = share * 94.0f;
    return static_cast<float>(roundHalfEven(255.0f + share));
}

std::string paneLabelText(float y) {
    const double whole = std::floor(y);
    // Seven characters fit between the label's x 590 and the screen's edge.
    constexpr double kLargestPlain = 999999;
    constexpr double kLargestShortened = 999.5e9;
    // The second test is negated so that a NaN, for which both comparisons are false, also takes
    // the plain number text.
    if (std::fabs(whole) <= kLargestPlain || !(std::fabs(whole) < kLargestShortened)) {
        std::string text = numberText(static_cast<float>(whole));
        if (!text.empty() && text.front() == ' ') text.erase(0, 1);
        return text;
    }
    static constexpr struct {
        double size;
        char suffix;
    } kUnits[] = {{1e3, 'K'}, {1e6, 'M'}, {1e9, 'B'}};
    for (const auto& unit : kUnits) {
        const double mantissa = whole / unit.size;
        const double size = std::fabs(mantissa);
        if (size >= 1000) continue;
        // At most three significant digits, without trailing zeros or point.
        const int decimals = size < 10 ? 2 : size < 100 ? 1 : 0;
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.*f", decimals, mantissa);
        std::string text = digits;
        // 999,600,000 is 999.6 in millions and prints as 1000, so the next unit takes it and gives
        // 1B.
        if (std::fabs(std::strtod(digits, nullptr)) >= 1000) continue;  // rounded up into the next unit
        // Zeros go only behind a decimal point; without this test 910M would lose a digit that
        // counts.
        if (text.find('.') != std::string::npos) {
            while (text.back() == '0') text.pop_back();
            if (text.back() == '.') text.pop_back();
        }
        return text + unit.suffix;
    }
    return numberText(static_cast<float>(whole));  // not reached: the last unit always fits
}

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
        // With volumes 10, 20, 30 and period 2 the sum goes 30, 20, 50 and the averages are 15 and
        // 25. The sum is in single precision, so changing the order of the two steps can change
        // the last digits.
        sum = sum - volumes[i - m];
        sum = sum + volumes[i];
        averages[i] = sum / divisor;
    }
    return averages;
}

}  // namespace vsl::chart
