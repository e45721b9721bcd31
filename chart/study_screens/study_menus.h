// The two study menus the command loop's "Tech" opens: one line of study words on row 1
// and one key read; a study runs and the same menu comes back, or control moves to the
// other menu, the redraw, or back to the command loop.
#pragma once

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

Screen showStudyMenu1(Machine& machine, VistrelState& state);
Screen showStudyMenu2(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
