#include "chart/studies/volatility.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace vsl::chart {

namespace {

// Two, four and eight doubles handled by one instruction (an SSE, AVX or AVX-512 register);
// each element is its own IEEE double, added, multiplied and divided exactly as a lone
// double would be.
typedef double TwoDoubles __attribute__((vector_size(16)));
#if defined(__x86_64__) || defined(__i386__)
typedef double FourDoubles __attribute__((vector_size(32)));
typedef double EightDoubles __attribute__((vector_size(64)));
#endif

// Square roots in place of one register's lanes, each rounded exactly as std::sqrt rounds
// a lone double.
struct LaneRoots {
    static void takeRoots(double* lanes) {
        for (int lane = 0; lane < 2; ++lane) lanes[lane] = std::sqrt(lanes[lane]);
    }
};
#if defined(__x86_64__) || defined(__i386__)
struct PackedRoots {
    [[gnu::target("avx2")]] static void takeRoots(double* lanes) {
        _mm256_storeu_pd(lanes, _mm256_sqrt_pd(_mm256_loadu_pd(lanes)));
    }
};
struct WidePackedRoots {
    // Every lane kept by the mask (the unmasked form trips GCC 12's uninitialised-value
    // warning inside its own header).
    [[gnu::target("avx512f")]] static void takeRoots(double* lanes) {
        _mm512_storeu_pd(lanes, _mm512_maskz_sqrt_pd(0xff, _mm512_loadu_pd(lanes)));
    }
};
#endif

// Four registers' worth of windows are worked side by side.
constexpr std::size_t kRegisters = 4;

// Element k's window is returns[k + 1 - n .. k]: its mean first, then the squared
// distances from it, each summed from the oldest day. Days are worked side by side, each
// window's sums their own chains of additions in their own lane, so independent chains
// keep the adder busy where one would wait on each addition in turn; the number of lanes
// leaves every value as it is.
template <typename Register, typename Roots>
[[gnu::always_inline]] inline void windowDeviations(const double* returns, std::size_t size, std::size_t n,
                                                    double scale, float* values) {
    constexpr std::size_t width = sizeof(Register) / sizeof(double);
    constexpr std::size_t lanes = kRegisters * width;
    const double divisor = static_cast<double>(n);
    const Register divisors = Register{} + divisor;
    std::size_t k = n;
    for (; k + lanes <= size; k += lanes) {
        const double* window = returns + (k + 1 - n);
        Register sums[kRegisters] = {};
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t r = 0; r < kRegisters; ++r) {
                Register value;
                std::memcpy(&value, window + j + r * width, sizeof value);
                sums[r] = sums[r] + value;
            }
        Register means[kRegisters], squares[kRegisters] = {};
        for (std::size_t r = 0; r < kRegisters; ++r) means[r] = sums[r] / divisors;
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t r = 0; r < kRegisters; ++r) {
                Register value;
                std::memcpy(&value, window + j + r * width, sizeof value);
                const Register distance = value - means[r];
                squares[r] = squares[r] + distance * distance;
            }
        double deviation[lanes];
        for (std::size_t r = 0; r < kRegisters; ++r) {
            const Register quotient = squares[r] / (divisors - 1);
            std::memcpy(deviation + r * width, &quotient, sizeof quotient);
            Roots::takeRoots(deviation + r * width);
        }
        for (std::size_t lane = 0; lane < lanes; ++lane) values[k + lane] = static_cast<float>(deviation[lane] * scale);
    }
    for (; k < size; ++k) {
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
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx2")]] void windowDeviationsAvx2(const double* returns, std::size_t size, std::size_t n, double scale,
                                                  float* values) {
    windowDeviations<FourDoubles, PackedRoots>(returns, size, n, scale, values);
}
#endif

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx512f")]] void windowDeviationsAvx512(const double* returns, std::size_t size, std::size_t n,
                                                       double scale, float* values) {
    windowDeviations<EightDoubles, WidePackedRoots>(returns, size, n, scale, values);
}
#endif

void windowDeviationsBaseline(const double* returns, std::size_t size, std::size_t n, double scale, float* values) {
    windowDeviations<TwoDoubles, LaneRoots>(returns, size, n, scale, values);
}

}  // namespace

DayValues historicalVolatility(std::span<const float> closes, int period, double yearFactor) {
    return historicalVolatility(closes, period, yearFactor, widestVectorUnit());
}

DayValues historicalVolatility(std::span<const float> closes, int period, double yearFactor,
                               [[maybe_unused]] VectorUnit unit) {
    assert(vectorUnitAvailable(unit));
    const std::size_t size = closes.size();
    if (period < 2 || static_cast<std::size_t>(period) + 1 > size) return daysWithoutValues(size);
    const auto n = static_cast<std::size_t>(period);
    // returns[k] is r of element k (day k + 1), k >= 1; NaN where either close is 0 or
    // below, so that every window holding such a close works out to NaN, no value. The
    // ratios come first and the logarithms then run in a loop of nothing else, where the
    // calls overlap one another; the days without a return are marked last.
    std::vector<double> returns(size);
    returns[0] = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t k = 1; k < size; ++k) returns[k] = static_cast<double>(closes[k]) / closes[k - 1];
    for (std::size_t k = 1; k < size; ++k) returns[k] = std::log(returns[k]);
    for (std::size_t k = 1; k < size; ++k)
        if (!(closes[k] > 0 && closes[k - 1] > 0)) returns[k] = std::numeric_limits<double>::quiet_NaN();
    const double scale = yearFactor * 100;
    DayValues line = daysWithValuesFrom(size, n + 1);
    float* values = line.data() + 1;  // day k + 1
#if defined(__x86_64__) || defined(__i386__)
    switch (unit) {
        case VectorUnit::Avx512: windowDeviationsAvx512(returns.data(), size, n, scale, values); return line;
        case VectorUnit::Avx2: windowDeviationsAvx2(returns.data(), size, n, scale, values); return line;
        case VectorUnit::Baseline: break;
    }
#endif
    windowDeviationsBaseline(returns.data(), size, n, scale, values);
    return line;
}

}  // namespace vsl::chart
