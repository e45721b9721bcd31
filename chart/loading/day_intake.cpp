#include "chart/loading/day_intake.h"

namespace vsl::chart {

namespace {

// The index of the first day that is not finite, and then nothing is taken in, or the
// number of days.
std::size_t takeInDays(std::span<PriceRecord> days, DayExtremes& extremes, bool bondTicker) {
    if (!bondTicker) return extremes.takeAllIfFinite(days) ? days.size() : firstNotFinite(days);
    const std::size_t notFinite = firstNotFinite(days);
    if (notFinite < days.size()) return notFinite;
    for (PriceRecord& day : days) ChartScale::toDecimalPrices(day);
    extremes.takeAll(days);
    return days.size();
}

}  // namespace

void DayIntake::take(std::span<PriceRecord> days) {
    if (notFinite == 0) {
        const std::size_t bad = takeInDays(days, extremes, bondTicker);
        if (bad < days.size()) notFinite = daysSeen + static_cast<std::int64_t>(bad) + 1;
    }
    daysSeen += static_cast<std::int64_t>(days.size());
}

void DayIntake::takeLater(const DayIntake& later) {
    if (notFinite == 0) {
        if (later.notFinite != 0) notFinite = daysSeen + later.notFinite;
        extremes.takeLater(later.extremes);
    }
    daysSeen += later.daysSeen;
}

}  // namespace vsl::chart
