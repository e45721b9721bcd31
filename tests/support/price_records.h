// Price records for tests: a day whose prices are built around its close.
#pragma once

#include <cstdint>

#include "shared/price_file.h"

namespace vsl::testing {

// Open close - 1, high close + 1, low close - 2, so every price of the day is distinct.
inline PriceRecord recordAround(int day, float close, float volume = 0, float openInterest = 0) {
    PriceRecord r;
    r.day = static_cast<std::int16_t>(day);
    r.open = close - 1;
    r.high = close + 1;
    r.low = close - 2;
    r.close = close;
    r.volume = volume;
    r.openInterest = openInterest;
    return r;
}

}  // namespace vsl::testing
