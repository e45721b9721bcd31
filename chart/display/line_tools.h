// The line tools: a crosshair steered over the chart with the cursor keys and a menu of
// one-letter tools that draw straight onto the screen (a redraw of the chart removes every
// line not kept with Write). Opened by "L" in the chart menu and in both study menus.
#pragma once

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

inline constexpr const char* kLineToolsMenuText =
    "Draw   Modifiable   Angle  Reset   Fib   Gann   Color  Sector   Write  Kill";
inline constexpr const char* kLineToolsHintText = "Locate Cursor as desired and hit a key for any of the above ...";

// The one way in: keeps the menu Esc goes back to (Screen::LoopTop for the chart menu,
// Screen::StudyMenu1 or Screen::StudyMenu2) and returns Screen::LineTools.
Screen openLineTools(VistrelState& state, Screen returnTarget);

// The tools' screen: cursor at (300, 200) with step 10, the menu on rows 1 and 2, then
// one key after another until Esc (the return target) or Alt-R (the chart redrawn, and
// the tools entered afresh).
Screen lineTools(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
