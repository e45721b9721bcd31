// The chart screen: its build after a load or "Change", and the command loop that reads
// one-letter commands from the menu bar on text row 1.
#pragma once

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The menu bar of the command loop.
inline constexpr const char* kChartMenuText =
    "Tech  Sup/Res  Vol  MVA  Op.Int. Redraw  Data  Lines  Print Change  BSave";

// In weekly or monthly mode with 14 days or more: "Converting to weekly" (or "monthly")
// over the loading box, and the days folded into the bars (loading/weekly_conversion.h).
void convertToChartPeriod(Machine& machine, VistrelState& state);
// Weekly conversion, graphics mode and frame, bounds, then the partial build and the
// ticker's study set.
Screen fullBuild(Machine& machine, VistrelState& state);
// The partial build after "Change", then the ticker's study set drawn.
Screen changedBuild(Machine& machine, VistrelState& state);
// Rows 1 and 2 wiped and the menu bar printed again.
Screen loopTop(Machine& machine, VistrelState& state);
// One key read and dispatched.
Screen keyWait(Machine& machine, VistrelState& state);
// Esc: the chart forgotten, the settings and colours read again, the setup screen.
Screen leaveChart(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
