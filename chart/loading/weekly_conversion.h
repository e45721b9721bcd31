// Weekly mode: the loaded days folded into weeks that end on Friday, just before the
// chart is drawn.
#pragma once

#include <span>
#include <vector>

#include "shared/price_file.h"
#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

// Series shorter than this stay daily even in weekly mode.
inline constexpr int kFewestDaysForWeeks = 14;

struct WeeklySeries {
    std::vector<PriceRecord> weeks;  // in order, one per week that holds a day
    float largestVolume = 0;         // raised to the largest weekly volume
};

// Weeks run Saturday to Friday. Each week takes its first day's open (the first one not
// 0), the highest high, the lowest low above 0 (0 only when every low is), the close and
// day number of its last day with a close, the last open interest that is not 0 and the
// sum of the volumes. A gap of several weeks starts just one new week, and the week of a
// first day that falls on a Saturday is that Saturday's own week, so no week is empty.
// A week none of whose days has a close is dated by its last day.
WeeklySeries foldIntoWeeks(std::span<const PriceRecord> days, float largestVolume);

// In weekly mode with 14 days or more: "Converting to weekly" over the loading box, and
// the series, dayCount and largestVolume replaced by the weeks.
void convertToWeekly(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
