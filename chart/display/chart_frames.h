// The coordinate frames of the chart screen: a viewport plus the world window mapped onto
// it. Every chart drawing selects one of these before it draws. The price pane's height
// follows the study panes open under it (pane_layout.h); with one it is (4,48)-(590,232).
#pragma once

#include "chart/core/chart_scale.h"
#include "shared/services/graphics_types.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The price pane with one study pane under it, (4,48)-(590,232).
inline constexpr Viewport kPricePane{4, 48, 590, 232};

// The price pane as the chart's study panes leave it: bars, grid dots, price-pane studies.
Viewport pricePane(const ChartScale& scale);
// The rectangle kept as the chart picture and put back by a redraw: the price pane, its
// labels and the date strip, (2,46)-(630,251) with one study pane.
Viewport chartImageArea(const ChartScale& scale);
// What "Change" clears before the price pane is drawn again (pane and most of the labels),
// (4,48)-(625,232) with one study pane.
Viewport changeClearArea(const ChartScale& scale);

// The text row the date labels print on, in the strip under the price pane (18 with one
// study pane).
int dateTextRow(const ChartScale& scale);

// x 0 to 567, y chartBottom to chartTop, upward.
Frame priceFrame(const ChartScale& scale);
// x 0 to 567 upward, y 0 at the pane's bottom edge and 250 at its top with one study pane,
// the same units per pixel in a shorter pane: the tick under each date label.
Frame dateTickFrame(const ChartScale& scale);
// (4,48)-(637,bottom) with x 4 to 637, y 0 downward: px = x, py = 48 + y.
Frame priceLabelFrame(const ChartScale& scale);
// (1,45)-(638,348) with x 0 to 637, y 0 to 303 upward: px = 1 + x, py = 348 - y.
Frame lineToolFrame();
// The line-tool frame's mapping with everything clipped to a part of it (kept lines are
// drawn in line-tool units but only over the price pane).
Frame lineToolFrameWithin(Viewport viewport);
// The chart picture's rectangle with a window mapping each pixel to itself (y downward).
Frame chartImageFrame(const ChartScale& scale);
// A viewport whose world coordinates are its own screen pixels.
Frame pixelFrame(Viewport viewport);

// The chart picture as the screen shows it now (the frame selected before stays selected).
FrameSnapshot captureChartImage(Machine& machine, const ChartScale& scale);

void selectPriceFrame(Machine& machine, const ChartScale& scale);
void selectDateTickFrame(Machine& machine, const ChartScale& scale);
void selectPriceLabelFrame(Machine& machine, const ChartScale& scale);
void selectLineToolFrame(Machine& machine);

}  // namespace vsl::chart
