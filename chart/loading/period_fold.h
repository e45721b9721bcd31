// Folding loaded days into longer bars: calendar weeks that end on Friday, or calendar
// months. One bar holds the days of one period as a trader reads it: the open of its first
// day, the highest high, the lowest low, the close of its last day, the volumes added.
#pragma once

#include <span>
#include <vector>

#include "shared/price_file.h"

namespace vsl::chart {

enum class BarPeriod {
    Week,   // Saturday to Friday
    Month,  // the first to the last day of a calendar month
};

// The day number of the last calendar day of the period holding `day`: the Friday on or
// after it for a week, the month's last day for a month.
int lastDayOfPeriod(int day, BarPeriod period);

struct FoldedSeries {
    std::vector<PriceRecord> bars;  // in order, one per period that holds a day
    float largestVolume = 0;        // raised to the largest volume of a bar
};

// Each bar takes its first day's open (the first one not 0), the highest high, the lowest
// low above 0 (0 only when every low is), the close and day number of its last day with a
// close, the last open interest that is not 0 and the sum of the volumes. A gap of several
// periods starts just one new bar, so no bar is empty; a bar none of whose days has a
// close is dated by its last day. A day dated before the one ahead of it (a file out of
// order) folds into the bar it meets.
FoldedSeries foldIntoPeriods(std::span<const PriceRecord> days, float largestVolume, BarPeriod period);

}  // namespace vsl::chart
