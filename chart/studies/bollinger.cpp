#include "chart/studies/bollinger.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#if defined(__SSE__)
#include <immintrin.h>
#endif

namespace vsl::chart {

namespace {

// Days whose windows are summed together. Each lane's sum is its own chain of additions,
// so many lanes keep the adders busy while every chain keeps the oldest-first order.
constexpr std::size_t kLanes = 16;

// Four and eight floats handled by one instruction (an SSE or an AVX register); each
// element is its own IEEE single, added and multiplied exactly as a lone float would be.
typedef float FourFloats __attribute__((vector_size(16)));
#if defined(__x86_64__) || defined(__i386__)
typedef float EightFloats __attribute__((vector_size(32)));
#endif

// The running sum of the window moved on to each day from `fromDay` to `toDay`, dropping
// the leaving close and then adding the new one; means[day] = S / n. Returns the sum.
[[gnu::always_inline]] inline float runningMeans(const float* closes, std::size_t n, std::size_t fromDay,
                                                 std::size_t toDay, float sum, float divisor, float* means) {
    // Day i is closes[i - 1]: the day leaving the window is closes[i - 1 - n].
    for (std::size_t i = fromDay; i <= toDay; ++i) {
        sum = sum - closes[i - 1 - n];
        sum = sum + closes[i - 1];
        means[i] = sum / divisor;
    }
    return sum;
}

// One day's bands, the mean taken from `lower` where it waits.
[[gnu::always_inline]] inline void oneDay(const float* closes, std::size_t n, float divisor, std::size_t day,
                                          float* upper, float* lower) {
    const float mean = lower[day];
    const float* window = closes + (day - n);
    float sum = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const float distance = window[k] - mean;
        sum = sum + distance * distance;
    }
    const float deviation = std::sqrt(sum / divisor);
    upper[day] = 2.0f * deviation + mean;
    lower[day] = mean - 2.0f * deviation;
}

// Sixteen days' bands from `day` on: lane l sums the squared distances of day + l's
// window from its own mean, oldest first. Register is the vector of floats the unit works
// on; sixteen days fill a few of them.
template <typename Register>
[[gnu::always_inline]] inline void sixteenDays(const float* closes, std::size_t n, float divisor, std::size_t day,
                                               float* upper, float* lower) {
    constexpr std::size_t width = sizeof(Register) / sizeof(float);
    constexpr std::size_t registers = kLanes / width;
    static_assert(registers * width == kLanes);
    Register mean[registers], sum[registers];
    for (std::size_t r = 0; r < registers; ++r) {
        std::memcpy(&mean[r], lower + day + r * width, sizeof(Register));
        sum[r] = Register{};
    }
    const float* window = closes + (day - n);
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t r = 0; r < registers; ++r) {
            Register close;
            std::memcpy(&close, window + k + r * width, sizeof close);
            const Register distance = close - mean[r];
            sum[r] = sum[r] + distance * distance;
        }
    }
    const Register divisors = Register{} + divisor;
    alignas(32) float variance[kLanes];
    for (std::size_t r = 0; r < registers; ++r) {
        const Register quotient = sum[r] / divisors;
        std::memcpy(variance + r * width, &quotient, sizeof quotient);
    }
    alignas(32) float deviation[kLanes];
#if defined(__SSE__)
    // The packed square root rounds each lane exactly as the single one does.
    for (std::size_t l = 0; l < kLanes; l += 4) _mm_store_ps(deviation + l, _mm_sqrt_ps(_mm_load_ps(variance + l)));
#else
    for (std::size_t l = 0; l < kLanes; ++l) deviation[l] = std::sqrt(variance[l]);
#endif
    for (std::size_t r = 0; r < registers; ++r) {
        Register spread;
        std::memcpy(&spread, deviation + r * width, sizeof spread);
        const Register twice = 2.0f * spread;
        const Register top = twice + mean[r];
        const Register bottom = mean[r] - twice;
        std::memcpy(upper + day + r * width, &top, sizeof top);
        std::memcpy(lower + day + r * width, &bottom, sizeof bottom);
    }
}

// Every day's bands, days n..N. The means' running sum is a chain of dependent additions,
// two a day; each round moves it through the next sixteen days while the deviations of
// the sixteen before them are summed, so the processor overlaps the chain with that work.
// Means wait in `lower` until their day's band replaces them.
template <typename Register>
[[gnu::always_inline]] inline void allDays(const float* closes, std::size_t dayCount, std::size_t n, float* upper,
                                           float* lower) {
    const float divisor = static_cast<float>(n);
    float sum = 0;
    for (std::size_t k = 0; k < n; ++k) sum += closes[k];
    lower[n] = sum / divisor;
    std::size_t meansTo = std::min(n + kLanes - 1, dayCount);
    sum = runningMeans(closes, n, n + 1, meansTo, sum, divisor, lower);
    std::size_t day = n;
    for (; day + kLanes - 1 <= dayCount; day += kLanes) {
        const std::size_t nextTo = std::min(day + 2 * kLanes - 1, dayCount);
        sum = runningMeans(closes, n, meansTo + 1, nextTo, sum, divisor, lower);
        meansTo = nextTo;
        sixteenDays<Register>(closes, n, divisor, day, upper, lower);
    }
    for (; day <= dayCount; ++day) oneDay(closes, n, divisor, day, upper, lower);
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx2")]] void allDaysAvx2(const float* closes, std::size_t dayCount, std::size_t n, float* upper,
                                         float* lower) {
    allDays<EightFloats>(closes, dayCount, n, upper, lower);
}
#endif

void allDaysBaseline(const float* closes, std::size_t dayCount, std::size_t n, float* upper, float* lower) {
    allDays<FourFloats>(closes, dayCount, n, upper, lower);
}

}  // namespace

BollingerBands bollingerBands(std::span<const float> closes, int period) {
    return bollingerBands(closes, period, widestVectorUnit());
}

BollingerBands bollingerBands(std::span<const float> closes, int period, [[maybe_unused]] VectorUnit unit) {
    assert(vectorUnitAvailable(unit));
    BollingerBands bands;
    if (period < 1 || static_cast<std::size_t>(period) > closes.size()) return bands;
    const std::size_t dayCount = closes.size();
    const auto n = static_cast<std::size_t>(period);
    bands.firstDay = period;
    // Days 0..n - 1 hold 0; every later day is written below.
    bands.upper = unfilledDays(dayCount, n);
    bands.lower = unfilledDays(dayCount, n);
#if defined(__x86_64__) || defined(__i386__)
    if (unit != VectorUnit::Baseline) {
        allDaysAvx2(closes.data(), dayCount, n, bands.upper.data(), bands.lower.data());
        return bands;
    }
#endif
    allDaysBaseline(closes.data(), dayCount, n, bands.upper.data(), bands.lower.data());
    return bands;
}

}  // namespace vsl::chart
