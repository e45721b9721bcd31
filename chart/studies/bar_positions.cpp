/*
 * Converts between days and fractional bar positions, interpolating between neighbouring bars and
 * extending past either end at the mean spacing. The bars must be in ascending day order.
 */
#include "chart/studies/bar_positions.h"

#include <algorithm>
#include <cmath>

namespace vsl::chart {

namespace {

double meanDaysPerBar(std::span<const PriceRecord> bars) {
    // A single bar, or bars all on one day, gives 1, which keeps the divisions by this result away
    // from zero.
    if (bars.size() < 2) return 1;
    const double span = static_cast<double>(bars.back().day) - bars.front().day;
    const double mean = span / static_cast<double>(bars.size() - 1);
    return mean > 0 ? mean : 1;
}

}  // namespace

double barPositionOfDay(std::span<const PriceRecord> bars, double day) {
    if (bars.empty()) return 0;
    const double n = static_cast<double>(bars.size());
    if (day <= bars.front().day) return 1 + (day - bars.front().day) / meanDaysPerBar(bars);
    if (day >= bars.back().day) return n + (day - bars.back().day) / meanDaysPerBar(bars);
    // The first bar dated after the day; the one before it is on or before the day.
    const auto after =
        std::upper_bound(bars.begin(), bars.end(), day, [](double d, const PriceRecord& bar) { return d < bar.day; });
    // For bars on days 10, 13 and 20, day 16 finds index 2, so the result is 2 + 3/7.
    const std::size_t k = static_cast<std::size_t>(after - bars.begin());  // 1-based index of the bar before
    const double gap = static_cast<double>(after->day) - (after - 1)->day;
    return static_cast<double>(k) + (gap > 0 ? (day - (after - 1)->day) / gap : 0);
}

double dayOfBarPosition(std::span<const PriceRecord> bars, double position) {
    if (bars.empty()) return 0;
    const double n = static_cast<double>(bars.size());
    if (position <= 1) return bars.front().day + (position - 1) * meanDaysPerBar(bars);
    if (position >= n) return bars.back().day + (position - n) * meanDaysPerBar(bars);
    const double whole = std::floor(position);
    // Here 1 < position < n, so k is 1 to n - 1 and bars[k] exists. With those bars, 2.5 gives 13
    // + 0.5 * 7 = 16.5.
    const std::size_t k = static_cast<std::size_t>(whole);  // 1-based
    const double from = bars[k - 1].day, to = bars[k].day;
    return from + (position - whole) * (to - from);
}

}  // namespace vsl::chart
