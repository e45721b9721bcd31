/*
 * Computes the MACD line, its signal line and their difference in one forward pass over the
 * closes, carrying the averages as doubles and narrowing only what is stored. The two price
 * averages are first seeded and brought to a common day, then the MACD values are summed until the
 * signal's seed is complete, and from there all three averages move together. Each stage continues
 * from the state the one before it left, so their order is fixed.
 */
#include "chart/studies/macd.h"

#include <algorithm>

#include "chart/studies/day_pairs.h"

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
    if (counts.fast < 1 || counts.slow < 1 || counts.signal < 1 ||
        static_cast<std::size_t>(std::max(counts.fast, counts.slow)) > size) {
        study.macd = daysWithoutValues(size);
        study.signal = daysWithoutValues(size);
        study.histogram = daysWithoutValues(size);
        return study;
    }
    const auto fastCount = static_cast<std::size_t>(counts.fast);
    const auto slowCount = static_cast<std::size_t>(counts.slow);
    const auto signalCount = static_cast<std::size_t>(counts.signal);
    // Counts of 12, 26 and 9 put the first MACD value on day 26 and the first signal on day 26 - 1
    // + 9 = 34.
    const std::size_t first = std::max(fastCount, slowCount);  // a day number
    // The signal's first day, beyond the last day when its seed does not fit.
    const std::size_t signalDay = first - 1 + signalCount;
    study.macd = daysWithValuesFrom(size, first);
    study.signal = daysWithValuesFrom(size, signalDay);
    study.histogram = daysWithValuesFrom(size, signalDay);
    const double fastFactor = 2.0 / (static_cast<double>(fastCount) + 1);
    const double slowFactor = 2.0 / (static_cast<double>(slowCount) + 1);
    const double signalFactor = 2.0 / (static_cast<double>(signalCount) + 1);
    // Element k is day k + 1: each average is seeded at its own count's day and walked up
    // to the MACD line's first day.
    double fast = seedAverage(closes, fastCount);
    // Only the average with the smaller count has days to catch up, here elements 12..25 for
    // counts 12 and 26; the other's loop runs zero times.
    for (std::size_t k = fastCount; k < first; ++k) fast = fast + fastFactor * (closes[k] - fast);
    double slow = seedAverage(closes, slowCount);
    for (std::size_t k = slowCount; k < first; ++k) slow = slow + slowFactor * (closes[k] - slow);
    float* macdLine = study.macd.data() + 1;
    float* signalLine = study.signal.data() + 1;
    float* histogram = study.histogram.data() + 1;
    study.firstDay = static_cast<int>(first);

    // The MACD line alone while the signal's seed gathers.
    const std::size_t seedEnd = std::min(size, signalDay);  // one past the seed's last element
    double macd = fast - slow;
    // The first MACD value already counts towards the seed, so the loop adds signalCount - 1 more,
    // and none for a count of 1.
    double signalSum = macd;
    macdLine[first - 1] = static_cast<float>(macd);
    for (std::size_t k = first; k < seedEnd; ++k) {
        fast = fast + fastFactor * (closes[k] - fast);
        slow = slow + slowFactor * (closes[k] - slow);
        macd = fast - slow;
        signalSum = signalSum + macd;
        macdLine[k] = static_cast<float>(macd);
    }
    // Here seedEnd was cut to size, so the MACD line already reaches the last day.
    if (signalDay > size) return study;
    double signal = signalSum / static_cast<double>(signalCount);
    signalLine[seedEnd - 1] = static_cast<float>(signal);
    histogram[seedEnd - 1] = static_cast<float>(macd - signal);
    struct Day {
        double macd, signal, bar;
    };
    // Moves the shared averages on by one day, so it must be called exactly once per close and in
    // day order; the signal takes in the day's new MACD value.
    const auto next = [&](double close) {
        fast = fast + fastFactor * (close - fast);
        slow = slow + slowFactor * (close - slow);
        macd = fast - slow;
        signal = signal + signalFactor * (macd - signal);
        return Day{macd, signal, macd - signal};
    };
    std::size_t k = seedEnd;
    for (; k + 2 <= size; k += 2) {
        const WidePair price = widenPair(closes.data() + k);
        const Day earlier = next(price.first);
        const Day later = next(price.second);
        narrowPair(earlier.macd, later.macd, macdLine + k);
        narrowPair(earlier.signal, later.signal, signalLine + k);
        narrowPair(earlier.bar, later.bar, histogram + k);
    }
    // An odd number of remaining days leaves one that the pairs could not take.
    if (k < size) {
        const Day last = next(closes[k]);
        macdLine[k] = static_cast<float>(last.macd);
        signalLine[k] = static_cast<float>(last.signal);
        histogram[k] = static_cast<float>(last.bar);
    }
    return study;
}

}  // namespace vsl::chart
