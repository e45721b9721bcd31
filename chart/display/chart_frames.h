// The coordinate frames of the chart screen: a viewport plus the world window mapped onto
// it. Every chart drawing selects one of these before it draws.
#pragma once

#include "chart/core/chart_scale.h"
#include "shared/services/graphics_types.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The price pane, (4,48)-(590,232): bars, grid dots, price-pane studies.
inline constexpr Viewport kPricePane{4, 48, 590, 232};
// The study pane under the date strip.
inline constexpr Viewport kStudyPane{4, 253, 590, 347};
// The rectangle kept as the chart picture and put back by a redraw.
inline constexpr Viewport kChartImageArea{2, 46, 630, 251};
// What "Change" clears before the price pane is drawn again (pane and most of the labels).
inline constexpr Viewport kChangeClearArea{4, 48, 625, 232};

// x 0 to 567, y chartBottom to chartTop, upward.
Frame priceFrame(const ChartScale& scale);
// x 0 to 567, y 0 to 250, upward: the tick under each date label.
Frame dateTickFrame();
// (4,48)-(637,232) with x 4 to 637, y 0 to 184 downward: px = x, py = 48 + y.
Frame priceLabelFrame();
// (1,45)-(638,348) with x 0 to 637, y 0 to 303 upward: px = 1 + x, py = 348 - y.
Frame lineToolFrame();
// The line-tool frame's mapping with everything clipped to a part of it (kept lines are
// drawn in line-tool units but only over the price pane).
Frame lineToolFrameWithin(Viewport viewport);
// The study pane's viewport in screen pixels; each study sets its own window.
Frame studyPaneFrame();
// (2,46)-(630,251) with a window mapping each pixel to itself (y downward).
Frame chartImageFrame();
// A viewport whose world coordinates are its own screen pixels.
Frame pixelFrame(Viewport viewport);

// The chart picture as the screen shows it now (leaves the picture's frame selected).
PixelBlock captureChartImage(Machine& machine);

void selectPriceFrame(Machine& machine, const ChartScale& scale);
void selectDateTickFrame(Machine& machine);
void selectPriceLabelFrame(Machine& machine);
void selectLineToolFrame(Machine& machine);
void selectStudyPane(Machine& machine);

}  // namespace vsl::chart
