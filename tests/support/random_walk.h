// A reproducible random walk of daily prices, for the tests and the benchmarks: closes move
// by up to 2% a day, in cents; highs and lows stand around them; volumes are whole shares.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "shared/price_file.h"

namespace vsl::testing {

// Whether now and then a day trades nothing (every share count divisible by 17 becomes 0).
enum class QuietDays { Some, None };

inline std::vector<PriceRecord> randomWalk(std::size_t count, std::uint32_t seed = 1983,
                                           QuietDays quiet = QuietDays::Some) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> move(-0.02f, 0.02f);
    std::uniform_real_distribution<float> reach(0.0f, 0.015f);
    std::uniform_int_distribution<int> shares(0, 2'000'000);
    std::vector<PriceRecord> days(count);
    float close = 100;
    for (std::size_t k = 0; k < count; ++k) {
        PriceRecord& day = days[k];
        day.day = static_cast<std::int16_t>(k % 30000 + 1);
        const float open = close;
        close = std::round(close * (1 + move(random)) * 100) / 100;
        if (close < 1) close = 1;
        day.open = open;
        day.close = close;
        day.high = std::round(std::fmax(open, close) * (1 + reach(random)) * 100) / 100;
        day.low = std::round(std::fmin(open, close) * (1 - reach(random)) * 100) / 100;
        const int volume = shares(random);
        day.volume = quiet == QuietDays::Some && volume % 17 == 0 ? 0.0f : static_cast<float>(volume);
    }
    return days;
}

}  // namespace vsl::testing
