// Checks for the study lines worked out in double precision (defined_days.h): each value
// against the double it should be rounded from, NaN standing for a day without a value.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "shared/price_file.h"

namespace vsl::chart::testing {

inline constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// `actual` holds the single-precision rounding of `expected` (within one unit in its
// last place: a double worked out in another order may sit on the other side of a
// rounding boundary), or within `slack` where the value is near 0 and the doubles'
// cancellation residue is all there is. Days whose expected value is NaN have none.
inline void expectLine(std::span<const float> actual, const std::vector<double>& expected, double slack = 0,
                       const char* what = "") {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    int wrong = 0;
    for (std::size_t day = 0; day < actual.size(); ++day) {
        const double want = expected[day];
        const float got = actual[day];
        if (std::isnan(want)) {
            if (!std::isnan(got) && wrong++ < 5)
                ADD_FAILURE() << what << " day " << day << ": " << got << ", expected no value";
            continue;
        }
        const double unit = std::fabs(want) * std::ldexp(1.0, -23);
        if (!(std::fabs(got - want) <= unit + slack) && wrong++ < 5)
            ADD_FAILURE() << what << " day " << day << ": " << got << ", expected " << want;
    }
    EXPECT_EQ(wrong, 0) << what;
}

// A day of high, low, close (the open at the close) and volume, dated from day 100 on.
struct DayPrices {
    float high, low, close, volume = 0;
};
inline std::vector<PriceRecord> daysOf(std::initializer_list<DayPrices> prices) {
    std::vector<PriceRecord> days;
    std::int16_t date = 100;
    for (const DayPrices& p : prices) {
        PriceRecord day;
        day.day = date++;
        day.open = p.close;
        day.high = p.high;
        day.low = p.low;
        day.close = p.close;
        day.volume = p.volume;
        days.push_back(day);
    }
    return days;
}

}  // namespace vsl::chart::testing
