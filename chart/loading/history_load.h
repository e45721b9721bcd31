// Reading the whole file behind the chart into its history, in the chart's bars.
#pragma once

#include "chart/core/vistrel_state.h"
#include "shared/host_path.h"

namespace vsl::chart {

// The history of the chart in state, read at the first call of a chart: every day of the
// ticker's file (folded as the chart's bars are in weekly and monthly mode), and the view
// at the chart's bars. False when it cannot be had: a file no longer there or holding a
// day that cannot be read outside the range charted, or one that no longer holds the
// days charted.
bool ensureHistory(const PathContext& context, VistrelState& state);
// Whether the chart's studies are worked out over the history: the setup's choice, and a
// history to be had.
bool studiesFromHistory(const PathContext& context, VistrelState& state);

}  // namespace vsl::chart
