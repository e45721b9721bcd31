// The frames the studies draw in: the study pane under the date strip (its clearing area,
// plot frame and the two label frames) and the readout frame over the price pane.
#pragma once

#include "shared/services/graphics_types.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// (4,253)-(638,347), cleared to colour 0 before a pane study draws.
inline constexpr Viewport kStudyClearingArea{4, 253, 638, 347};

// Selects the clearing area and clears it.
void clearStudyPane(Machine& machine);
// (4,253)-(590,347) with x 0 to 567 and the study's own y range, upward: day i at
// x = i x barSpacing, level with its price bar.
Frame studyPlotFrame(float yFrom, float yTo);
// (1,253)-(630,347), x 1 to 630, y 253 to 347 upward: world (x, y) is pixel (x, 600 - y).
Frame studyLabelFrame();
// (1,253)-(639,347), x 1 to 639, y 253 to 347 upward: the volume and open interest labels.
Frame wideStudyLabelFrame();
// (4,48)-(590,232), x 0 to 567, y 48 to 232 upward: the "Avg =" readouts.
Frame priceReadoutFrame();

}  // namespace vsl::chart
