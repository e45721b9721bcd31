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
#include "tests/support/random_walk.h"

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

// The seeded walk the tests share with the benchmarks.
using vsl::testing::randomWalk;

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
