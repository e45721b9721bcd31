// The chart of the series in state drawn on the screen (graphics mode, frame, grid,
// header, bars, volume pane, kept lines), and drawn again in a new layout of its study
// panes with the studies that were on it.
#pragma once

#include <vector>

#include "chart/core/drawn_study.h"
#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// Graphics mode and frame, bounds, then the partial build: the chart of the series in state.
Screen buildChartScreen(Machine& machine, VistrelState& state);
// Grid, header, bars, volume pane; the chart picture taken and the study values made anew.
Screen partialBuild(Machine& machine, VistrelState& state);

// What a chart drawn again draws on it again: the table's studies in the order drawn, and
// the command loop's own pane studies where they were.
struct StudiesOnChart {
    std::vector<DrawnStudy> drawn;
    LoopPaneStudies loop;
};

// The chart's studies, taken off it: the chart then has none until they are drawn again.
StudiesOnChart takeStudiesOff(VistrelState& state);

// Each study drawn again as the menus draw one after another, each into the pane it was in,
// then the open interest and the average of volume where they were.
void drawStudiesAgain(Machine& machine, VistrelState& state, const StudiesOnChart& studies);

// Study panes 1 to `panes` (at most three) open: nothing to do when they are; otherwise
// the chart drawn again over the same bars and price range in their layout: the frame,
// the shorter price pane with its kept lines, the volume pane, and the studies that were
// on the chart in their panes. Screen::LoopTop, or where to go when Esc stopped the bars
// (the chart is then gone, as after any build).
Screen openStudyPanes(Machine& machine, VistrelState& state, int panes);

}  // namespace vsl::chart
