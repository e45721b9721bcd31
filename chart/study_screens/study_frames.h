// The frames the studies draw in: a study pane under the date strip (its clearing area,
// plot frame and the two label frames) and the readout frame over the price pane. Every
// study pane has the same frames over its own rows, and the labels in them are placed
// from the pane's own edges: in the single pane, (4,253)-(590,347), as they always were.
#pragma once

#include "chart/core/chart_scale.h"
#include "shared/services/graphics_types.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The single study pane's plot area.
inline constexpr Viewport kStudyPane{4, 253, 590, 347};

// The plot area of study pane `pane` (1 for the first; held to the panes open).
Viewport studyPane(const ChartScale& scale, int pane);

// The pane's rows from x 4 to 638, (4,253)-(638,347) in the single pane: cleared to
// colour 0 before a pane study draws. clearStudyPane selects and clears it.
Viewport studyClearingArea(Viewport pane);
void clearStudyPane(Machine& machine, Viewport pane);
// The pane with x 0 to 567 and the study's own y range, upward: day i at
// x = i x barSpacing, level with its price bar.
Frame studyPlotFrame(Viewport pane, float yFrom, float yTo);
// x 1 to 630 and the pane's rows, y from its top row to its bottom row upward: world
// (x, y) is pixel (x, top + bottom - y), (x, 600 - y) in the single pane.
Frame studyLabelFrame(Viewport pane);
// The same to x 639: the volume and open interest labels.
Frame wideStudyLabelFrame(Viewport pane);
// The label frames' world y of the pixel row `rows` under the pane's top edge, and of the
// row `rows` over its bottom edge (340 and 260 for 7 in the single pane).
float belowPaneTop(Viewport pane, int rows);
float abovePaneBottom(Viewport pane, int rows);
// The pane's height less one: the pixel steps a value range is spread over (94).
float paneSteps(Viewport pane);

// The price pane, x 0 to 567, y 232 at its top edge and one unit per pixel downward
// (y 48 at the bottom with one study pane): the "Avg =" readouts.
Frame priceReadoutFrame(const ChartScale& scale);

}  // namespace vsl::chart
