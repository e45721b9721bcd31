// The exponential average's seed weights a^k (a = 2 / (n + 1), k = 1 .. n - 1), by the
// running product in double the kernel uses up to kChainedSeedPeriods, against the float
// nearest std::pow(a, k): every period up to the bound and every power of it must give
// the same bits. Past a few dozen powers every weight is 0 on both sides, so the check is
// mostly of underflow; it is still made for every k. The table the compiler works out for
// the short periods is held to the same floats.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "chart/studies/seed_weights.h"

namespace {

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

int main() {
    using vsl::chart::SeedWeights;
    std::uint64_t compared = 0, differing = 0, nonzero = 0;
    for (std::size_t period = 1; period <= vsl::chart::kChainedSeedPeriods; ++period) {
        SeedWeights weights(period);
        const double alpha = static_cast<double>(weights.alpha());
        for (std::size_t k = 1; k < period; ++k) {
            const float chained = weights.next();
            const float expected = static_cast<float>(std::pow(alpha, static_cast<double>(k)));
            ++compared;
            if (expected != 0) ++nonzero;
            if (bitsOf(chained) != bitsOf(expected)) {
                if (++differing <= 10)
                    std::printf("period %zu, power %zu: chained %a, pow %a\n", period, k, static_cast<double>(chained),
                                static_cast<double>(expected));
            }
        }
    }
    for (std::size_t period = 1; period <= vsl::chart::kTabledSeedPeriods; ++period) {
        const vsl::chart::TabledSeed seed = vsl::chart::tabledSeed(period);
        const double alpha = static_cast<double>(seed.alpha);
        if (bitsOf(seed.alpha) != bitsOf(vsl::chart::smoothingFactor(period))) ++differing;
        for (std::size_t k = 1; k < period; ++k) {
            ++compared;
            if (bitsOf(seed.weights[k - 1]) != bitsOf(static_cast<float>(std::pow(alpha, static_cast<double>(k))))) {
                if (++differing <= 10) std::printf("tabled period %zu, power %zu differs from pow\n", period, k);
            }
        }
    }
    std::printf("%llu weights compared (%llu of them not 0), %llu differing\n",
                static_cast<unsigned long long>(compared), static_cast<unsigned long long>(nonzero),
                static_cast<unsigned long long>(differing));
    return differing == 0 ? 0 : 1;
}
