// A scan condition worked out on every bar of one series: the values of its studies and
// lines, and on which bars it holds. The arithmetic is in double; a bar where any term
// the condition needs has no value does not match.
#pragma once

#include <span>
#include <vector>

#include "chart/studies/scan_condition.h"
#include "chart/studies/study_result.h"

namespace vsl::chart {

// A kept trend line as a ray: from its first point through its second, by day (with a
// fraction) and price.
struct ScanRay {
    double fromDay = 0;
    double fromPrice = 0;
    double toDay = 0;
    double toPrice = 0;
};

// What a series is scanned with besides its bars.
struct ScanSeriesExtras {
    // The file's daily days, 1..M without entry 0: a line's bar count is taken on them,
    // whatever the bars are folded into.
    std::span<const PriceRecord> dailyDays;
    std::span<const ScanRay> lines;  // the ticker's kept trend lines, in file order
    StudyContext context;            // what a study takes from the chart
};

struct ScanEvaluation {
    std::vector<std::vector<float>> studyValues;  // per condition study, days 0..N, NaN for none
    std::vector<std::vector<double>> lineValues;  // per condition line, days 0..N, NaN for none
    std::vector<bool> matches;                    // days 0..N; day 0 never

    int lastDay() const { return static_cast<int>(matches.size()) - 1; }
    bool matchesOn(int day) const {
        return day >= 1 && static_cast<std::size_t>(day) < matches.size() && matches[static_cast<std::size_t>(day)];
    }
};

// The condition over `bars` (1..N, element k = day k + 1), on the days from `fromDay` on
// (the others do not match): the last bar alone is what a scan of today asks for, and the
// days it reads back to are all that is worked out. The studies are computed whole.
ScanEvaluation evaluateScan(const ScanCondition& condition, std::span<const PriceRecord> bars,
                            const ScanSeriesExtras& extras, int fromDay = 1);

// How many bars before a day the condition reads to decide that day (x[k], windows and
// cross reach back).
int scanLookback(const ScanCondition& condition);

// The value of a ray at each bar: the price on the line straight in price against the
// daily bar count, at the bar's last day; NaN before the first point (and on every bar
// when both points fall on one bar position).
std::vector<double> rayValues(const ScanRay& ray, std::span<const PriceRecord> bars,
                              std::span<const PriceRecord> dailyDays);

}  // namespace vsl::chart
