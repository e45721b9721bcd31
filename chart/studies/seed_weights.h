// The weights of the exponential average's seed: a, a^2, ..., a^(n-1) for the smoothing
// factor a = 2 / (n + 1) of a period of n days, each the float nearest the true power of
// the float a. A running product in double gives exactly those floats for every period up
// to kChainedSeedPeriods, a bound tests/exhaustive/seed_weights.cpp proves by trying every
// period and every power against std::pow; past the bound each weight is std::pow's, as a
// longer chain is not known to give the same bits.
//
// The usual periods are short, and for them the weights, their total and a itself are
// worked out by that same running product once, when the program is compiled: a seed then
// costs its n multiply-adds and one division, nothing on top.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace vsl::chart {

inline constexpr std::size_t kChainedSeedPeriods = 20000;
inline constexpr std::size_t kTabledSeedPeriods = 64;

constexpr float smoothingFactor(std::size_t period) { return 2.0f / (static_cast<float>(period) + 1.0f); }

class SeedWeights {
public:
    constexpr explicit SeedWeights(std::size_t period)
        : alpha_(smoothingFactor(period)), chained_(period <= kChainedSeedPeriods) {}

    constexpr float alpha() const { return alpha_; }

    // a^k for the next k, starting at 1.
    constexpr float next() {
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

// A period's seed from the table: a, the weights a^1 .. a^(n-1) in that order, and their
// total 1 + a + ... + a^(n-1) added in that order, in single precision.
struct TabledSeed {
    float alpha;
    const float* weights;
    float total;
};

namespace seed_table {

// Period n's weights start at (n - 1)(n - 2) / 2, after those of the shorter periods.
constexpr std::size_t firstWeightOf(std::size_t period) { return (period - 1) * (period - 2) / 2; }

struct Table {
    std::array<float, firstWeightOf(kTabledSeedPeriods + 1)> weights{};
    std::array<float, kTabledSeedPeriods + 1> totals{};
    std::array<float, kTabledSeedPeriods + 1> alphas{};
};

constexpr Table worked() {
    Table table;
    for (std::size_t period = 1; period <= kTabledSeedPeriods; ++period) {
        SeedWeights weights(period);
        float total = 1;
        for (std::size_t k = 1; k < period; ++k) {
            const float weight = weights.next();
            table.weights[firstWeightOf(period) + k - 1] = weight;
            total = total + weight;
        }
        table.totals[period] = total;
        table.alphas[period] = weights.alpha();
    }
    return table;
}

inline constexpr Table kTable = worked();

}  // namespace seed_table

// For 1 <= period <= kTabledSeedPeriods.
inline TabledSeed tabledSeed(std::size_t period) {
    return {seed_table::kTable.alphas[period], seed_table::kTable.weights.data() + seed_table::firstWeightOf(period),
            seed_table::kTable.totals[period]};
}

}  // namespace vsl::chart
