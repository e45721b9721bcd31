// The days of a load checked and taken in as they are read: the first day that is not a
// finite number noted (the load is then refused and nothing more is taken in), a bond's
// prices converted from 32nds, the extremes gathered. A range read in parts gives each
// part an intake of its own and joins them in day order.
#pragma once

#include <cstdint>
#include <span>

#include "chart/core/chart_scale.h"
#include "shared/price_file.h"

namespace vsl::chart {

struct DayIntake {
    bool bondTicker = false;
    DayExtremes extremes;
    std::int64_t daysSeen = 0;
    std::int64_t notFinite = 0;  // the first day that is not finite, from 1; 0 when none

    // The next days in order.
    void take(std::span<PriceRecord> days);
    // The intake of the days that follow these (started fresh), as if this one had taken
    // them itself.
    void takeLater(const DayIntake& later);
    // A fresh intake for another part of the same load.
    DayIntake freshPart() const {
        DayIntake fresh;
        fresh.bondTicker = bondTicker;
        return fresh;
    }
};

}  // namespace vsl::chart
