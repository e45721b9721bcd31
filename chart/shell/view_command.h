// Pan and zoom at the chart menu: the chart drawn again over other bars of the file's
// history, as a chart loaded with just those bars would be, with its kept lines, and the
// studies that were on it drawn again for those bars. The
// mouse calls the same commands. And the switch of the price scale, which draws the chart
// again in the same way.
#pragma once

#include <optional>

#include "chart/core/chart_view.h"
#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/keys.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// Left and Right, Home and End, "+" and "-"; nothing for any other key.
std::optional<ViewMove> viewMoveOf(const Key& key);

// The view moved by one step; a beep and the chart as it is when it cannot move (at an
// end or a zoom limit, or a file that cannot be read whole).
Screen moveView(Machine& machine, VistrelState& state, ViewMove move);

// The chart over exactly these bars of the history (held inside it); a beep and the chart
// as it is when the view is the one shown or the history cannot be read.
Screen showView(Machine& machine, VistrelState& state, ChartView view);

// G: the price pane switched between the linear and the logarithmic scale, the choice
// saved at once for later charts and runs, and the chart drawn again on it. A beep when a
// chart with prices of 0 or below is to go logarithmic.
Screen switchPriceScale(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
