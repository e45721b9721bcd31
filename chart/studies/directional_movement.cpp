#include "chart/studies/directional_movement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace vsl::chart {

namespace {

struct Movement {
    double plus = 0;
    double minus = 0;
    double range = 0;
};

// Day `today` against the day before it, for the seed's days and a block's odd day (the
// pairs below work the same operations two days at a time).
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

// Days are taken a block at a time: first every day's moves, two days to an instruction
// (no day waits for another, so the divisions overlap and no comparison is a jump), then
// the smoothed sums through them, three chains of dependent steps, then each day's
// indicators from its sums, two days at a time again; the index's own chain comes last.
// Each of a pair's lanes is worked with the very operations of one day alone.
constexpr std::size_t kBlockDays = 64;

typedef double TwoDoubles __attribute__((vector_size(16)));
typedef long long TwoMasks __attribute__((vector_size(16)));
typedef float TwoFloats __attribute__((vector_size(8)));

TwoDoubles absolute(TwoDoubles value) {
    TwoMasks bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits &= 0x7fffffffffffffffLL;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// std::max(a, b) lane by lane: b where a < b, else a.
TwoDoubles larger(TwoDoubles a, TwoDoubles b) { return a < b ? b : a; }

TwoDoubles wideField(float first, float second) { return TwoDoubles{first, second}; }

void storeNarrowed(TwoDoubles values, float* to) {
    const TwoFloats narrow = __builtin_convertvector(values, TwoFloats);
    std::memcpy(to, &narrow, sizeof narrow);
}

struct MoveBlock {
    std::array<double, kBlockDays> plus, minus, range;
};

// The moves of elements first .. first + count - 1, each against the element before it.
void movesOf(const PriceRecord* days, std::size_t first, std::size_t count, MoveBlock& moves) {
    const TwoDoubles zero = {0, 0}, one = {1, 1};
    std::size_t j = 0;
    for (; j + 2 <= count; j += 2) {
        const PriceRecord& todayA = days[first + j];
        const PriceRecord& todayB = days[first + j + 1];
        const PriceRecord& beforeA = days[first + j - 1];
        const TwoDoubles high = wideField(todayA.high, todayB.high);
        const TwoDoubles low = wideField(todayA.low, todayB.low);
        const TwoDoubles previousHigh = wideField(beforeA.high, todayA.high);
        const TwoDoubles previousLow = wideField(beforeA.low, todayA.low);
        const TwoDoubles previousClose = wideField(beforeA.close, todayA.close);
        const TwoDoubles up = high - previousHigh;
        const TwoDoubles down = previousLow - low;
        const TwoDoubles plus = larger(up, zero) * (up > down ? one : zero);
        const TwoDoubles minus = larger(down, zero) * (down > up ? one : zero);
        const TwoDoubles range =
            larger(high - low, larger(absolute(high - previousClose), absolute(low - previousClose)));
        std::memcpy(&moves.plus[j], &plus, sizeof plus);
        std::memcpy(&moves.minus[j], &minus, sizeof minus);
        std::memcpy(&moves.range[j], &range, sizeof range);
    }
    for (; j < count; ++j) {
        const Movement move = movementOf(days[first + j], days[first + j - 1]);
        moves.plus[j] = move.plus;
        moves.minus[j] = move.minus;
        moves.range[j] = move.range;
    }
}

// Each day's +DI and -DI into the lines and its DX into index, from its smoothed sums.
void indicatorsOf(const MoveBlock& smoothed, std::size_t count, float* plusLine, float* minusLine, double* index) {
    const TwoDoubles zero = {0, 0}, hundred = {100, 100};
    std::size_t j = 0;
    for (; j + 2 <= count; j += 2) {
        TwoDoubles plusSum, minusSum, range;
        std::memcpy(&plusSum, &smoothed.plus[j], sizeof plusSum);
        std::memcpy(&minusSum, &smoothed.minus[j], sizeof minusSum);
        std::memcpy(&range, &smoothed.range[j], sizeof range);
        const TwoDoubles scale = hundred / range;
        const TwoDoubles plus = range != zero ? plusSum * scale : zero;
        const TwoDoubles minus = range != zero ? minusSum * scale : zero;
        const TwoDoubles sum = plus + minus;
        const TwoDoubles dx = sum != zero ? hundred * absolute(plus - minus) / sum : zero;
        storeNarrowed(plus, plusLine + j);
        storeNarrowed(minus, minusLine + j);
        std::memcpy(index + j, &dx, sizeof dx);
    }
    for (; j < count; ++j) {
        const Indicators today = indicatorsOf({smoothed.plus[j], smoothed.minus[j], smoothed.range[j]});
        plusLine[j] = static_cast<float>(today.plus);
        minusLine[j] = static_cast<float>(today.minus);
        index[j] = today.index;
    }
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
    const Indicators seedDay = indicatorsOf(smoothed);
    plusLine[n] = static_cast<float>(seedDay.plus);
    minusLine[n] = static_cast<float>(seedDay.minus);
    MoveBlock block;
    std::array<double, kBlockDays> index;
    // Elements first .. first + count - 1 moved on: their indicators stored, their DX in index.
    const auto advance = [&](std::size_t first, std::size_t count) {
        movesOf(days.data(), first, count, block);
        double plus = smoothed.plus, minus = smoothed.minus, range = smoothed.range;
        for (std::size_t j = 0; j < count; ++j) {
            plus = plus * keepShare + block.plus[j];
            minus = minus * keepShare + block.minus[j];
            range = range * keepShare + block.range[j];
            block.plus[j] = plus;
            block.minus[j] = minus;
            block.range[j] = range;
        }
        smoothed = {plus, minus, range};
        indicatorsOf(block, count, plusLine + first, minusLine + first, index.data());
    };
    // Days n + 2..2n gather the index's seed.
    double indexSum = seedDay.index;
    for (std::size_t first = n + 1; first < 2 * n; first += kBlockDays) {
        const std::size_t count = std::min(kBlockDays, 2 * n - first);
        advance(first, count);
        for (std::size_t j = 0; j < count; ++j) indexSum = indexSum + index[j];
    }
    double scaledIndex = indexSum;  // n x ADX
    averageLine[2 * n - 1] = static_cast<float>(scaledIndex * share);
    for (std::size_t first = 2 * n; first < size; first += kBlockDays) {
        const std::size_t count = std::min(kBlockDays, size - first);
        advance(first, count);
        for (std::size_t j = 0; j < count; ++j) {
            scaledIndex = scaledIndex * keepShare + index[j];
            averageLine[first + j] = static_cast<float>(scaledIndex * share);
        }
    }
    study.firstDay = period + 1;
    return study;
}

}  // namespace vsl::chart
