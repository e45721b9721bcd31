// Runs any computed study of the table on a series, with given parameter values, through
// its row's compute function: one entry point for the benchmarks and for the sweeps that
// try every study on short and odd series. The program's menus call the kernels themselves.
#pragma once

#include <span>
#include <vector>

#include "chart/studies/study_result.h"
#include "chart/studies/study_table.h"

namespace vsl::chart {

// The study with these parameter values (as the computations take them: counts already
// rounded as the table says, parabolic factors in hundredths). A menu-only entry gives
// std::monostate.
StudyResult computeStudy(const StudyEntry& entry, std::span<const PriceRecord> days,
                         const StudyParameters& parameters, const StudyContext& context = {});

// The table's example values of an entry's parameters.
StudyParameters exampleParameters(const StudyEntry& entry);

// Each of an entry's parameters at its value for an empty answer.
StudyParameters defaultParameters(const StudyEntry& entry);

// What the study leaves for the data cursor, days 0..dayCount (0 where it stores nothing;
// the Bollinger bands and the histogram store nothing; the double-precision studies their
// main line, 0 on its days without a value).
std::vector<float> storedValuesOf(const StudyResult& result, int dayCount);

}  // namespace vsl::chart
