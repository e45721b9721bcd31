// Weekly and monthly mode: the loaded days folded into weeks that end on Friday or into
// calendar months, just before the chart is drawn. Nothing is shown here: the screen that
// folds says so.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "chart/core/vistrel_state.h"
#include "chart/loading/period_fold.h"
#include "shared/price_file.h"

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

// The bars the chart's days fold into: its mode's, with 14 days or more; none when the
// chart stays daily.
std::optional<BarPeriod> chartFoldOf(const VistrelState& state);

// The series, dayCount and largestVolume replaced by the bars of chartFoldOf; barsMode
// says which they are (Daily when the series stays daily).
void foldIntoChartPeriod(VistrelState& state);

}  // namespace vsl::chart
