// The lines of a chart kept by date and price: what the line tools draw is noted in the
// state as it is drawn, and kept lines are drawn again over the price pane.
#pragma once

#include <span>

#include "chart/core/line_tools_state.h"
#include "chart/display/chart_places.h"
#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

// The chart as the state holds it now: its bars and scale.
ChartAxes chartAxesOf(const VistrelState& state);

// A straight line just drawn, from a to b in screen pixels, noted by date and price (the
// part within the chart frame; nothing when it misses the price pane).
void noteDrawnSegment(VistrelState& state, double ax, double ay, double bx, double by, int colour);
// The same for a line between two points of the line-tool frame.
void noteDrawnToolLine(VistrelState& state, LinePoint from, LinePoint to, int colour);
// Fibonacci levels or sectors just drawn between two points of the line-tool frame.
void noteDrawnLevels(VistrelState& state, KeptLineKind kind, LinePoint first, LinePoint second, int bandCount,
                     int colour);

// Each line at its dates and prices on the current chart, clipped to the price pane: a
// point off the chart is drawn toward. Fibonacci and sector levels span the pane as the
// line tools draw them. Leaves the price frame selected.
void drawKeptLines(Machine& machine, const VistrelState& state, std::span<const KeptLine> lines);

}  // namespace vsl::chart
