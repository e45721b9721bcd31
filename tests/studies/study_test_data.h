// Series for the study tests: hand-made days, a seeded random walk, and the bundled real
// sample of daily prices.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <vector>

#include "shared/price_file.h"

namespace vsl::chart::testing {

// Days whose four prices all equal the close, with the given volumes (0 when omitted).
inline std::vector<PriceRecord> daysOfCloses(std::initializer_list<float> closes,
                                             std::initializer_list<float> volumes = {}) {
    std::vector<PriceRecord> days;
    auto volume = volumes.begin();
    std::int16_t dayNumber = 1000;
    for (float close : closes) {
        PriceRecord day;
        day.day = dayNumber++;
        day.open = day.high = day.low = day.close = close;
        if (volume != volumes.end()) day.volume = *volume++;
        days.push_back(day);
    }
    return days;
}

// A reproducible walk of `count` days: closes move by up to 2% a day, in cents; highs and
// lows stand around them; volumes are whole shares with now and then a day without any.
inline std::vector<PriceRecord> randomWalk(std::size_t count, std::uint32_t seed = 1983) {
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
        day.volume = volume % 17 == 0 ? 0.0f : static_cast<float>(volume);
    }
    return days;
}

// Every day of the bundled GOOG sample (daily prices of a real stock).
inline std::vector<PriceRecord> sampleSeries() {
    const std::filesystem::path file = std::filesystem::path(VSL_SOURCE_DIR) / "sample" / "GOOG.VSL";
    auto opened = PriceFile::open(file);
    if (!opened.file) {
        ADD_FAILURE() << "cannot open " << file;
        return {};
    }
    return opened.file->readAll();
}

inline std::vector<float> closesOf(const std::vector<PriceRecord>& days) {
    std::vector<float> closes;
    for (const PriceRecord& day : days) closes.push_back(day.close);
    return closes;
}

}  // namespace vsl::chart::testing
