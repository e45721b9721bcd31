// The study sets of the study menus: W keeps the studies on the chart as the ticker's set
// (or as the default set), K removes the ticker's set, and every new chart of a ticker
// draws its set (or the default set) after its bars and kept lines, as if typed.
#pragma once

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// W: the studies on the chart, in the order drawn, kept as the ticker's set or, when the
// question on row 2 is answered D, as the default set; the outcome said on row 2.
void keepStudySetFromMenu(Machine& machine, VistrelState& state);

// K: the ticker's set removed after a y/N question on row 2.
void removeStudySetFromMenu(Machine& machine, VistrelState& state);

// The ticker's set, or the default set when it has none, drawn in the order kept. A set
// that cannot be read, and the studies that cannot be drawn on this chart, are named in
// the chart's notice for row 2; the file is left as it is. The panes the set names are
// opened first (the chart drawn again in their layout). Screen::LoopTop, or where to go
// when Esc stopped that drawing.
Screen drawStudySet(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
