// The chart screen's graphics mode and frame, and the price grid drawn for the current
// bounds.
#pragma once

#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

// Graphics mode, colour 0 shown as chartBackground, the frame (1,45)-(639,348) and its two
// rules at y 233 and 252 in chartBorderColor. False when graphics mode cannot be set.
bool enterChartScreen(Machine& machine, const VistrelState& state);

// What follows a failed switch to graphics: the message on a cleared yellow-on-blue text
// screen, three seconds or a key, and then the program starts over.
void showGraphicsFailure(Machine& machine);

// Grid dots and price labels in gridLinesPrices for chartBottom..chartTop; the label list
// goes to priceLabels. Leaves the price frame selected and mainChartColor current.
void drawGridAndLabels(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
