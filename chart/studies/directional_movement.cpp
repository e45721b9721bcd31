#include "chart/studies/directional_movement.h"

#include <algorithm>
#include <cmath>

namespace vsl::chart {

namespace {

struct Movement {
    double plus = 0;
    double minus = 0;
    double range = 0;
};

// Day `today` against the day before it. The moves are chosen by multiplying with the
// comparisons rather than by jumps: on real prices which way a day moves follows no
// pattern, and a wrongly guessed jump costs more than the whole day's arithmetic.
Movement movementOf(const PriceRecord& today, const PriceRecord& before) {
    const double up = static_cast<double>(today.high) - before.high;
    const double down = static_cast<double>(before.low) - today.low;
    const double previousClose = before.close;
    Movement move;
    move.plus = std::max(up, 0.0) * static_cast<double>(up > down);
    move.minus = std::max(down, 0.0) * static_cast<double>(down > up);
    move.range = std::max(static_cast<double>(today.high) - today.low,
                          std::max(std::fabs(today.high - previousClose), std::fabs(today.low - previousClose)));
    return move;
}

struct Indicators {
    double plus = 0;
    double minus = 0;
    double index = 0;  // DX
};

// Both indicators share one division: 100 / S(TR) taken once, then a multiplication each.
Indicators indicatorsOf(const Movement& smoothed) {
    Indicators result;
    if (smoothed.range != 0) {
        const double scale = 100 / smoothed.range;
        result.plus = smoothed.plus * scale;
        result.minus = smoothed.minus * scale;
    }
    const double sum = result.plus + result.minus;
    result.index = sum != 0 ? 100 * std::fabs(result.plus - result.minus) / sum : 0.0;
    return result;
}

}  // namespace

DirectionalMovement directionalMovement(std::span<const PriceRecord> days, int period) {
    DirectionalMovement study;
    const std::size_t size = days.size();
    if (period < 1 || 2 * static_cast<std::size_t>(period) > size) {
        study.plusIndicator = daysWithoutValues(size);
        study.minusIndicator = daysWithoutValues(size);
        study.averageIndex = daysWithoutValues(size);
        return study;
    }
    const auto n = static_cast<std::size_t>(period);
    study.plusIndicator = daysWithValuesFrom(size, n + 1);
    study.minusIndicator = daysWithValuesFrom(size, n + 1);
    study.averageIndex = daysWithValuesFrom(size, 2 * n);
    const double divisor = static_cast<double>(n);
    // The daily steps in the form the processor chains fastest, the same arithmetic up to
    // the last place of a double: S - S / n + value as S x ((n - 1) / n) + value, and the
    // index kept as n x ADX, which moves on by the same step with DX as the value (a
    // division by n would stand in each day's dependent chain, three times its length).
    const double keepShare = (divisor - 1) / divisor;
    const double share = 1 / divisor;
    // Element k is day k + 1: the plain sums of days 2..n + 1 are elements 1..n.
    Movement smoothed;
    for (std::size_t k = 1; k <= n; ++k) {
        const Movement move = movementOf(days[k], days[k - 1]);
        smoothed.plus = smoothed.plus + move.plus;
        smoothed.minus = smoothed.minus + move.minus;
        smoothed.range = smoothed.range + move.range;
    }
    float* plusLine = study.plusIndicator.data() + 1;
    float* minusLine = study.minusIndicator.data() + 1;
    float* averageLine = study.averageIndex.data() + 1;
    const auto store = [&](std::size_t k, const Indicators& today) {
        plusLine[k] = static_cast<float>(today.plus);
        minusLine[k] = static_cast<float>(today.minus);
    };
    Indicators today = indicatorsOf(smoothed);
    store(n, today);
    double indexSum = today.index;
    const auto advance = [&](std::size_t k) {
        const Movement move = movementOf(days[k], days[k - 1]);
        smoothed.plus = smoothed.plus * keepShare + move.plus;
        smoothed.minus = smoothed.minus * keepShare + move.minus;
        smoothed.range = smoothed.range * keepShare + move.range;
        today = indicatorsOf(smoothed);
        store(k, today);
    };
    // Days n + 2..2n gather the index's seed.
    for (std::size_t k = n + 1; k < 2 * n; ++k) {
        advance(k);
        indexSum = indexSum + today.index;
    }
    double scaledIndex = indexSum;  // n x ADX
    averageLine[2 * n - 1] = static_cast<float>(scaledIndex * share);
    for (std::size_t k = 2 * n; k < size; ++k) {
        advance(k);
        scaledIndex = scaledIndex * keepShare + today.index;
        averageLine[k] = static_cast<float>(scaledIndex * share);
    }
    study.firstDay = period + 1;
    return study;
}

}  // namespace vsl::chart
