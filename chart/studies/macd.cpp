#include "chart/studies/macd.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "chart/studies/day_pairs.h"

namespace vsl::chart {

namespace {

// The plain average of the first `count` closes, summed in day order.
double seedAverage(std::span<const float> closes, std::size_t count) {
    double sum = 0;
    for (std::size_t k = 0; k < count; ++k) sum = sum + closes[k];
    return sum / static_cast<double>(count);
}

constexpr std::size_t kBlockDays = 64;

typedef double TwoDoubles __attribute__((vector_size(16)));
typedef float TwoFloats __attribute__((vector_size(8)));

// The MACD and signal values of `count` days and their difference, each rounded to single
// precision into its line.
void narrowLines(const double* macds, const double* signals, std::size_t count, float* macdLine, float* signalLine,
                 float* histogram) {
    std::size_t j = 0;
    for (; j + 2 <= count; j += 2) {
        TwoDoubles macd, signal;
        std::memcpy(&macd, macds + j, sizeof macd);
        std::memcpy(&signal, signals + j, sizeof signal);
        const TwoFloats narrowMacd = __builtin_convertvector(macd, TwoFloats);
        const TwoFloats narrowSignal = __builtin_convertvector(signal, TwoFloats);
        const TwoFloats narrowBar = __builtin_convertvector(macd - signal, TwoFloats);
        std::memcpy(macdLine + j, &narrowMacd, sizeof narrowMacd);
        std::memcpy(signalLine + j, &narrowSignal, sizeof narrowSignal);
        std::memcpy(histogram + j, &narrowBar, sizeof narrowBar);
    }
    for (; j < count; ++j) {
        macdLine[j] = static_cast<float>(macds[j]);
        signalLine[j] = static_cast<float>(signals[j]);
        histogram[j] = static_cast<float>(macds[j] - signals[j]);
    }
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
    double signalSum = macd;
    macdLine[first - 1] = static_cast<float>(macd);
    for (std::size_t k = first; k < seedEnd; ++k) {
        fast = fast + fastFactor * (closes[k] - fast);
        slow = slow + slowFactor * (closes[k] - slow);
        macd = fast - slow;
        signalSum = signalSum + macd;
        macdLine[k] = static_cast<float>(macd);
    }
    if (signalDay > size) return study;
    double signal = signalSum / static_cast<double>(signalCount);
    signalLine[seedEnd - 1] = static_cast<float>(signal);
    histogram[seedEnd - 1] = static_cast<float>(macd - signal);
    // A block of days at a time: first the averages' chains, the MACD and signal values kept
    // in double, then the histogram and the three lines' narrowing, two days to an
    // instruction each, away from the chains.
    std::array<double, kBlockDays> macds, signals;
    for (std::size_t begin = seedEnd; begin < size; begin += kBlockDays) {
        const std::size_t count = std::min(kBlockDays, size - begin);
        // The chains' values in locals of the block, which nothing else can reach.
        double fastNow = fast, slowNow = slow, macdNow = macd, signalNow = signal;
        const auto step = [&](double close, std::size_t j) {
            fastNow = fastNow + fastFactor * (close - fastNow);
            slowNow = slowNow + slowFactor * (close - slowNow);
            macdNow = fastNow - slowNow;
            signalNow = signalNow + signalFactor * (macdNow - signalNow);
            macds[j] = macdNow;
            signals[j] = signalNow;
        };
        std::size_t j = 0;
        for (; j + 2 <= count; j += 2) {
            const WidePair price = widenPair(closes.data() + begin + j);
            step(price.first, j);
            step(price.second, j + 1);
        }
        if (j < count) step(closes[begin + j], j);
        fast = fastNow;
        slow = slowNow;
        macd = macdNow;
        signal = signalNow;
        narrowLines(macds.data(), signals.data(), count, macdLine + begin, signalLine + begin, histogram + begin);
    }
    return study;
}

}  // namespace vsl::chart
