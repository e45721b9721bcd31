// What F10 on the setup screen leads to, and the chart screens after it.
#pragma once

#include "chart/shell/screen.h"
#include "chart/shell/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// F10: saves the settings and loads the series.
Screen LoadStage(Machine& machine, VistrelState& state);

// The chart command loop's entry points and everything reached from them.
Screen runChartScreen(Screen entry, Machine& machine, VistrelState& state);

}  // namespace vsl::chart
