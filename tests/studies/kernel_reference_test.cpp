// The faster study kernels against the plain ones they replaced, kept here as the
// reference: over a long random walk every value must come out in the same bits (the
// arithmetic is the same operations in the same order, only arranged differently).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "chart/studies/study_series.h"
#include "chart/studies/volatility.h"
#include "tests/support/random_walk.h"

namespace vsl::chart {
namespace {

// The volatility as it was first written: each window's mean and squared distances summed
// from its oldest day, one day after another.
std::vector<float> referenceVolatility(std::span<const float> closes, std::size_t n, double yearFactor) {
    const std::size_t size = closes.size();
    std::vector<float> line(size + 1, std::numeric_limits<float>::quiet_NaN());
    std::vector<double> returns(size, std::numeric_limits<double>::quiet_NaN());
    for (std::size_t k = 1; k < size; ++k)
        if (closes[k] > 0 && closes[k - 1] > 0) returns[k] = std::log(static_cast<double>(closes[k]) / closes[k - 1]);
    const double divisor = static_cast<double>(n);
    for (std::size_t k = n; k < size; ++k) {
        double sum = 0;
        for (std::size_t j = k + 1 - n; j <= k; ++j) sum = sum + returns[j];
        const double mean = sum / divisor;
        double squares = 0;
        for (std::size_t j = k + 1 - n; j <= k; ++j) {
            const double distance = returns[j] - mean;
            squares = squares + distance * distance;
        }
        line[k + 1] = static_cast<float>(std::sqrt(squares / (divisor - 1)) * (yearFactor * 100));
    }
    return line;
}

template <typename Line>
void expectSameBits(const Line& line, const std::vector<float>& reference, const char* what) {
    ASSERT_EQ(line.size(), reference.size()) << what;
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t day = 0; day < reference.size(); ++day)
        if (std::bit_cast<std::uint32_t>(line[day]) != std::bit_cast<std::uint32_t>(reference[day]))
            if (differing++ == 0) first = day;
    EXPECT_EQ(differing, 0u) << what << ": first at day " << first << ", " << line[first] << " against "
                             << reference[first];
}

// A walk long enough for every arrangement's blocks and remainders, with a few closes of 0
// and one below 0 (no return on either side of them).
std::vector<float> walkCloses(std::size_t count) {
    std::vector<float> closes = pricesOf(vsl::testing::randomWalk(count, 2027), PriceKind::Close);
    for (std::size_t k = 997; k < closes.size(); k += 7919) closes[k] = 0;
    if (closes.size() > 5003) closes[5003] = -closes[5003];
    return closes;
}

// On every vector unit the processor offers.
TEST(KernelReference, VolatilityKeepsEveryBit) {
    const std::vector<float> closes = walkCloses(40009);
    for (VectorUnit unit : {VectorUnit::Baseline, VectorUnit::Avx2, VectorUnit::Avx512}) {
        if (!vectorUnitAvailable(unit)) continue;
        SCOPED_TRACE(::testing::Message() << "vector unit " << static_cast<int>(unit));
        for (int period : {2, 3, 7, 20, 21, 64}) {
            for (std::size_t length : {closes.size(), std::size_t{period + 1u}, std::size_t{period + 17u}}) {
                const std::span<const float> part(closes.data(), length);
                expectSameBits(historicalVolatility(part, period, std::sqrt(252.0), unit),
                               referenceVolatility(part, static_cast<std::size_t>(period), std::sqrt(252.0)),
                               "volatility");
            }
        }
    }
}

}  // namespace
}  // namespace vsl::chart
