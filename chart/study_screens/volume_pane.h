// The studies the chart command loop starts in the study pane: the volume bars (also drawn
// with every new chart), the moving average of volume over them, and the open interest.
#pragma once

#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

// Clears study pane `pane` (1 the first) and draws one bar per day from 0 to its volume,
// with two dotted grid lines and their labels; "Sorry no volume data was found." on row 2
// and false when the series has no volume.
bool drawVolumeBars(Machine& machine, VistrelState& state, int pane);

inline constexpr const char* kNoVolumeMessage = "Sorry no volume data was found.";

// Asks for a period (default 3) and draws its moving average of volume over the volume
// bars of study pane `pane`; the period drawn, or 0 when Esc, a period above dayCount - 4,
// below 1 or not whole drew nothing.
int drawVolumeAverage(Machine& machine, VistrelState& state, int pane);
// The moving average of volume over `period` days drawn over the volume bars of study pane
// `pane` in firstTechColor, each day's value stored in the study values; false, and
// nothing drawn, when the chart has too few days for the period.
bool drawVolumeAverageLine(Machine& machine, VistrelState& state, int pane, int period);

// Clears study pane `pane` and draws the open interest bars of days 2 to n with two grid
// lines. The caller checks first that the series has open interest.
void drawOpenInterest(Machine& machine, VistrelState& state, int pane);

}  // namespace vsl::chart
