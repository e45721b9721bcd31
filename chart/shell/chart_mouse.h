// The mouse at the chart menu, as the keys there: a click on a bar opens the data cursor
// on that bar (as D and the arrows would), the wheel zooms as "+" and "-", and a drag
// across the price pane pans the chart by the bars dragged, as Left and Right do.
#pragma once

#include <optional>

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// What a mouse event at the chart menu does; nothing when it does nothing (a move, a
// click outside the price pane), and the menu keeps waiting.
std::optional<Screen> chartMenuMouse(Machine& machine, VistrelState& state, const Key& event);

// How many bars a drag from column `fromX` to `toX` across the price pane moves the view
// by (positive to the right): the bars under the two ends apart. A drag shorter than a
// few pixels is a click and moves nothing.
int barsDragged(const VistrelState& state, int fromX, int toX);

}  // namespace vsl::chart
