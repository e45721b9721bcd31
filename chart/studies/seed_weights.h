// The weights of the exponential average's seed: a, a^2, ..., a^(n-1) for the smoothing
// factor a = 2 / (n + 1) of a period of n days, each the float nearest the true power of
// the float a. A running product in double gives exactly those floats for every period up
// to kChainedSeedPeriods, a bound tests/exhaustive/seed_weights.cpp proves by trying every
// period and every power against std::pow; past the bound each weight is std::pow's, as a
// longer chain is not known to give the same bits.
#pragma once

#include <cmath>
#include <cstddef>

namespace vsl::chart {

inline constexpr std::size_t kChainedSeedPeriods = 20000;

inline float smoothingFactor(std::size_t period) { return 2.0f / (static_cast<float>(period) + 1.0f); }

class SeedWeights {
public:
    explicit SeedWeights(std::size_t period)
        : alpha_(smoothingFactor(period)), chained_(period <= kChainedSeedPeriods) {}

    float alpha() const { return alpha_; }

    // a^k for the next k, starting at 1.
    float next() {
        ++power_;
        if (!chained_) return static_cast<float>(std::pow(static_cast<double>(alpha_), static_cast<double>(power_)));
        product_ *= static_cast<double>(alpha_);
        return static_cast<float>(product_);
    }

private:
    float alpha_;
    bool chained_;
    std::size_t power_ = 0;
    double product_ = 1;
};

}  // namespace vsl::chart
