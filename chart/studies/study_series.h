// What every study computation shares: how days are counted on the way in and out, the
// prices a study can average, and the line a study leaves for the chart and the data
// cursor.
//
// Days are counted from 1, as the chart counts them. Inputs are spans holding days 1..N
// in order, so element k is day k + 1. Outputs are indexed by the day itself (0..N,
// index 0 unused and 0), the layout of the study values the data cursor reads.
#pragma once

#include <span>
#include <vector>

#include "chart/studies/day_values.h"
#include "shared/price_file.h"

namespace vsl::chart {

// The price a study takes from each day.
enum class PriceKind { Open, High, Low, Close, Typical };

// One day's price of that kind; the typical price is (low + high + close) / 3, added in
// that order.
inline float priceOf(const PriceRecord& day, PriceKind kind) {
    switch (kind) {
        case PriceKind::Open: return day.open;
        case PriceKind::High: return day.high;
        case PriceKind::Low: return day.low;
        case PriceKind::Close: return day.close;
        case PriceKind::Typical: return (day.low + day.high + day.close) / 3.0f;
    }
    return day.close;
}

// The chosen price of every day, element k = day k + 1.
std::vector<float> pricesOf(std::span<const PriceRecord> days, PriceKind kind);
std::vector<float> volumesOf(std::span<const PriceRecord> days);

// A study's line over the days. values[i] is the value of day i; the line's first point
// is firstDay (often a seed the data cursor does not show), and the days the study stores
// for the data cursor run from firstStoredDay to the last day. Days before firstDay hold
// 0. A study that computed nothing has no values and firstDay 0.
struct StudyLine {
    DayValues values;
    int firstDay = 0;
    int firstStoredDay = 0;

    bool computed() const { return firstDay >= 1; }
    int lastDay() const { return static_cast<int>(values.size()) - 1; }
    float last() const { return values.back(); }
    // What the data cursor shows for a day: the value from firstStoredDay on, else 0.
    float storedValue(int day) const {
        return computed() && day >= firstStoredDay && day <= lastDay() ? values[static_cast<std::size_t>(day)] : 0.0f;
    }
};

// The stored values of a line for days 0..dayCount, 0 where the study stores nothing.
std::vector<float> storedValuesOf(const StudyLine& line, int dayCount);

}  // namespace vsl::chart
