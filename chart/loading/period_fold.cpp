/*
 * Folds days into week or month bars in a single pass. One bar is open at a time; a day past its
 * period's end closes it and opens the next.
 */
#include "chart/loading/period_fold.h"

#include "shared/calendar.h"

namespace vsl::chart {

namespace {

constexpr int kFriday = 5;

}  // namespace

int lastDayOfPeriod(int day, BarPeriod period) {
    // Saturday is 6, so (5 - 6 + 7) % 7 gives 6 days to the next Friday; Friday itself gives 0.
    if (period == BarPeriod::Week) return day + (kFriday - weekday(day) + 7) % 7;
    const CalendarDate date = calendarDate(day);
    return dayNumber({date.year, date.month, daysInMonth(date.year, date.month)});
}

FoldedSeries foldIntoPeriods(std::span<const PriceRecord> days, float largestVolume, BarPeriod period) {
    FoldedSeries result;
    result.largestVolume = largestVolume;
    if (days.empty()) return result;

    int periodEnd = lastDayOfPeriod(days.front().day, period);
    result.bars.reserve(period == BarPeriod::Week ? days.size() / 5 + 2 : days.size() / 20 + 2);
    result.bars.emplace_back();
    bool barHasClose = false;
    auto finishBar = [&](const PriceRecord& lastDay) {
        // A bar with a close already carries the day number of that close.
        if (!barHasClose) result.bars.back().day = lastDay.day;
    };
    const PriceRecord* previous = nullptr;
    for (const PriceRecord& day : days) {
        if (day.day > periodEnd) {
            // `previous` is set by now, since the first day cannot lie past the end of its own
            // period.
            finishBar(*previous);
            periodEnd = lastDayOfPeriod(day.day, period);
            result.bars.emplace_back();
            barHasClose = false;
        }
        PriceRecord& bar = result.bars.back();
        if (bar.open == 0) bar.open = day.open;
        if (bar.high < day.high) bar.high = day.high;
        // A low of 0 means none yet: lows of 0, 12 and 11 give 0, 12, then 11.
        if (bar.low == 0) bar.low = day.low;
        if (bar.low > day.low && day.low > 0) bar.low = day.low;
        if (day.close != 0) {
            bar.close = day.close;
            bar.day = day.day;
            barHasClose = true;
        }
        if (day.openInterest != 0) bar.openInterest = day.openInterest;
        bar.volume = bar.volume + day.volume;
        if (result.largestVolume < bar.volume) result.largestVolume = bar.volume;
        previous = &day;
    }
    // No later day closes the last bar, so it is finished here.
    finishBar(*previous);
    return result;
}

}  // namespace vsl::chart
