// Redraw: the chart picture taken right after the build is put back over the price pane,
// removing everything drawn on it since, and control goes to the menu named by
// the state's returnMenu.
#pragma once

#include "chart/core/screen.h"
#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

// Discards the study values and makes them anew: indices 0..dayCount, all 0.
void resetStudyValues(VistrelState& state);

// "... Redrawing Screen ..." on row 2 while the picture goes back; the study pane is not
// touched. Returns the entry point of the menu returnMenu names.
Screen redrawChart(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
