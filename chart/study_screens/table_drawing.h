// The one drawing of a study's result as its table row describes it: the pane opened and
// scaled, each output drawn in its colour, the stored output left for the data cursor, the
// caption written (under the pane's top edge, or on row 2 for a study over the price bars).
#pragma once

#include "chart/core/drawn_study.h"
#include "chart/core/vistrel_state.h"
#include "chart/studies/study_result.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// False, with row 2 cleared, when the result has nothing to draw.
bool drawTableOutputs(Machine& machine, VistrelState& state, const DrawnStudy& study, const StudyResult& result);

}  // namespace vsl::chart
