// Running a study of the table: from its menu (its questions, then its drawing) or as
// chosen before (a study drawn again without a question). Both compute it through
// computeStudy and draw it as its row or its own screen says, and a study drawn is added
// to the chart's list of studies drawn.
#pragma once

#include <optional>

#include "chart/core/drawn_study.h"
#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "chart/studies/study_result.h"
#include "chart/studies/study_table.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The study from its menu key: its questions, then its drawing (in a new pane, the chart
// drawn again around it, after N). Esc or a refused answer draws nothing. `back`, or
// where to go when Esc stopped the chart's drawing in its new layout.
Screen runStudy(Machine& machine, VistrelState& state, const StudyEntry& entry, Screen back);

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

// The table row's questions: the title, the volumes checked where the row needs them, a
// question for each parameter, then "... Please Wait ..." on row 2.
std::optional<DrawnStudy> askTableQuestions(Machine& machine, VistrelState& state, const StudyEntry& entry);

}  // namespace vsl::chart
