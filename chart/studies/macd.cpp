#include "chart/studies/macd.h"

#include <algorithm>

namespace vsl::chart {

namespace {

// The plain average of the first `count` closes, summed in day order.
double seedAverage(std::span<const float> closes, std::size_t count) {
    double sum = 0;
    for (std::size_t k = 0; k < count; ++k) sum = sum + closes[k];
    return sum / static_cast<double>(count);
}

}  // namespace

Macd movingAverageConvergence(std::span<const float> closes, MacdCounts counts) {
    Macd study;
    const std::size_t size = closes.size();
    study.macd = daysWithoutValues(size);
    study.signal = daysWithoutValues(size);
    study.histogram = daysWithoutValues(size);
    if (counts.fast < 1 || counts.slow < 1 || counts.signal < 1) return study;
    const auto fastCount = static_cast<std::size_t>(counts.fast);
    const auto slowCount = static_cast<std::size_t>(counts.slow);
    const auto signalCount = static_cast<std::size_t>(counts.signal);
    const std::size_t first = std::max(fastCount, slowCount);  // a day number
    if (first > size) return study;
    const double fastFactor = 2.0 / (static_cast<double>(fastCount) + 1);
    const double slowFactor = 2.0 / (static_cast<double>(slowCount) + 1);
    const double signalFactor = 2.0 / (static_cast<double>(signalCount) + 1);
    // Element k is day k + 1: each average is seeded at its own count's day and walked up
    // to the MACD line's first day.
    double fast = seedAverage(closes, fastCount);
    for (std::size_t k = fastCount; k < first; ++k) fast = fast + fastFactor * (closes[k] - fast);
    double slow = seedAverage(closes, slowCount);
    for (std::size_t k = slowCount; k < first; ++k) slow = slow + slowFactor * (closes[k] - slow);
    float* macdLine = study.macd.data() + 1;
    float* signalLine = study.signal.data() + 1;
    float* histogram = study.histogram.data() + 1;
    study.firstDay = static_cast<int>(first);

    // The MACD line alone while the signal's seed gathers.
    const std::size_t seedEnd = std::min(size, first - 1 + signalCount);  // one past the seed's last element
    double macd = fast - slow;
    double signalSum = macd;
    macdLine[first - 1] = static_cast<float>(macd);
    for (std::size_t k = first; k < seedEnd; ++k) {
        fast = fast + fastFactor * (closes[k] - fast);
        slow = slow + slowFactor * (closes[k] - slow);
        macd = fast - slow;
        signalSum = signalSum + macd;
        macdLine[k] = static_cast<float>(macd);
    }
    if (first - 1 + signalCount > size) return study;
    double signal = signalSum / static_cast<double>(signalCount);
    signalLine[seedEnd - 1] = static_cast<float>(signal);
    histogram[seedEnd - 1] = static_cast<float>(macd - signal);
    for (std::size_t k = seedEnd; k < size; ++k) {
        fast = fast + fastFactor * (closes[k] - fast);
        slow = slow + slowFactor * (closes[k] - slow);
        macd = fast - slow;
        signal = signal + signalFactor * (macd - signal);
        macdLine[k] = static_cast<float>(macd);
        signalLine[k] = static_cast<float>(signal);
        histogram[k] = static_cast<float>(macd - signal);
    }
    return study;
}

}  // namespace vsl::chart
