// Weekly and monthly mode: the loaded days folded into weeks that end on Friday or into
// calendar months, just before the chart is drawn.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "chart/core/vistrel_state.h"
#include "chart/loading/period_fold.h"
#include "shared/price_file.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// Series shorter than this stay daily even in weekly or monthly mode.
inline constexpr int kFewestDaysForWeeks = 14;

struct WeeklySeries {
    std::vector<PriceRecord> weeks;  // in order, one per week that holds a day
    float largestVolume = 0;         // raised to the largest weekly volume
};

// Weeks run Saturday to Friday, folded as period_fold.h says; the week of a first day
// that falls on a Saturday is that Saturday's own week, so no week is empty.
WeeklySeries foldIntoWeeks(std::span<const PriceRecord> days, float largestVolume);

// The bars a chart mode folds the days into: none for daily; months for monthly; weeks
// for weekly and for any other number a settings file held, as it always has.
std::optional<BarPeriod> barPeriodOf(ChartMode mode);

// In weekly or monthly mode with 14 days or more: "Converting to weekly" (or "monthly")
// over the loading box, and the series, dayCount and largestVolume replaced by the bars;
// barsMode says which they are (Daily when the series stays daily).
void convertToChartPeriod(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
