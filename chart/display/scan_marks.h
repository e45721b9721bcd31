// On a chart reached from a scan's listing: a small mark under each bar where the scan's
// condition held, in Second Tech Color, drawn into the chart picture so a redraw keeps it.
#pragma once

#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The condition is worked out over the ticker's whole file in the setup's bars, as the
// scan did; the chart's bars of those days are marked. Nothing on any other chart.
void drawScanMarks(Machine& machine, const VistrelState& state);

}  // namespace vsl::chart
