// The study sets of the study menus: W keeps the studies on the chart as the ticker's set
// (or as the default set), K removes the ticker's set, and every new chart of a ticker
// draws its set (or the default set) after its bars and kept lines, as if typed.
#pragma once

#include <string>
#include <vector>

#include "chart/core/drawn_study.h"
#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "chart/loading/study_set_file.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// W: the studies on the chart, in the order drawn, and where the volume bars, the open
// interest and the average of volume are shown, kept as the ticker's set or, when the
// question on row 2 is answered D, as the default set; the outcome said on row 2.
void keepStudySetFromMenu(Machine& machine, VistrelState& state);

// K: the ticker's set removed after a y/N question on row 2.
void removeStudySetFromMenu(Machine& machine, VistrelState& state);

// The set a chart of the ticker draws: the ticker's, or the default set when it has none;
// no studies when there is neither, or the reason a set that does not read is skipped
// (its file is left as it is).
struct ChartStudySet {
    std::vector<DrawnStudy> studies;
    SetPanes panes;
    std::string problem;  // for the chart's notice on row 2
};
ChartStudySet readChartStudySet(const Machine& machine, const VistrelState& state);

// The study panes the set's studies and panes were kept in: 1 to 3.
int studyPanesOf(const ChartStudySet& set);

// The set drawn in the order kept, then the volume bars, the open interest and the
// average of volume in their panes, as a redraw of the chart puts them back. A set that
// could not be read, and the studies that cannot be drawn on this chart, are named in the
// chart's notice for row 2. Panes the set
// names that are not open are opened first (the chart drawn again in their layout; a
// chart built for the set opens them from the start). Screen::LoopTop, or where to go
// when Esc stopped that drawing.
Screen drawStudySet(Machine& machine, VistrelState& state, const ChartStudySet& set);

}  // namespace vsl::chart
