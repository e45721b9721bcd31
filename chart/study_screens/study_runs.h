// Running a study of the table from its menu: its questions, then its drawing as chosen
// (chosen_study.h), in a new pane with the chart drawn again around it after N.
#pragma once

#include <optional>

#include "chart/core/drawn_study.h"
#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "chart/studies/study_table.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The study from its menu key: its questions, then its drawing (in a new pane, the chart
// drawn again around it, after N). Esc or a refused answer draws nothing. `back`, or
// where to go when Esc stopped the chart's drawing in its new layout.
Screen runStudy(Machine& machine, VistrelState& state, const StudyEntry& entry, Screen back);

// The table row's questions: the title, the volumes checked where the row needs them, a
// question for each parameter, then "... Please Wait ..." on row 2.
std::optional<DrawnStudy> askTableQuestions(Machine& machine, VistrelState& state, const StudyEntry& entry);

}  // namespace vsl::chart
