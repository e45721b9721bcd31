// Runs any computed study of the table on a series, with given parameter values, through
// its row's compute function: the one way a study is computed, by the study screens, the
// redraws, the benchmarks and the sweeps that try every study on short and odd series.
#pragma once

#include <span>
#include <vector>

#include "chart/studies/study_result.h"
#include "chart/studies/study_table.h"

namespace vsl::chart {

// The study with these parameter values (as the computations take them: counts already
// rounded as the table says, parabolic factors in hundredths). A menu-only entry, and a
// study that has nothing to draw with these values on these days, give std::monostate.
StudyResult computeStudy(const StudyEntry& entry, std::span<const PriceRecord> days, const StudyParameters& parameters,
                         const StudyContext& context = {});

// The table's example values of an entry's parameters.
StudyParameters exampleParameters(const StudyEntry& entry);

// Each of an entry's parameters at its value for an empty answer.
StudyParameters defaultParameters(const StudyEntry& entry);

}  // namespace vsl::chart
