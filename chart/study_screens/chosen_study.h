// A study as chosen, from its menu or before (a study set, a chart drawn again): computed
// through computeStudy on the chart's days or its whole history, drawn as its row or its
// own screen says, and added to the chart's list of studies drawn.
#pragma once

#include "chart/core/drawn_study.h"
#include "chart/core/vistrel_state.h"
#include "chart/studies/study_result.h"
#include "chart/studies/study_table.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The study as chosen, computed on the chart's days and drawn (a pane study in its pane,
// the lowest open one when it names one further down); false when it has nothing to draw
// on this chart (a refusal shown on row 2 as its screen shows it).
// Quietly, a spread whose second file is missing is refused without its message (a study
// set names what it passed over itself).
bool drawStudy(Machine& machine, VistrelState& state, const DrawnStudy& study, bool quietly = false);

// The study's result on the chart: over the chart's days; or, when studies use the whole
// history, over every bar of the file up to the chart's last one, cut to the bars shown
// (support and resistance and point and figure always on the days shown, and so is every
// study when the file cannot be read whole).
StudyResult chartStudyResult(Machine& machine, VistrelState& state, const StudyEntry& entry,
                             const StudyParameters& parameters, const StudyContext& context);

}  // namespace vsl::chart
