// "Angle": a long straight line from the cursor's hot spot at a typed angle or at one of
// eight compass directions picked with a cursor key, clipped to the pane it starts in.
#pragma once

#include <optional>
#include <string>

#include "chart/core/chart_scale.h"
#include "chart/core/line_entry_field.h"
#include "chart/display/line_tools_cursor.h"
#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

// Width over height of one pixel on the 4:3 display of 640 x 350 pixels.
inline constexpr double kPixelAspect = (4.0 / 3.0) * (350.0 / 640.0);
// How many pixel rows long a radial is in every direction.
inline constexpr double kRadialLength = 400;
inline constexpr int kDefaultRadialDegrees = 45;

// Any whole number of degrees brought into 0 to 359 (400 is 40, -30 is 330).
int normalisedDegrees(double degrees);

// The angle the field asks for, clockwise from straight up: a cursor key's compass
// direction, 45 for nothing typed, otherwise the typed number rounded to whole degrees
// and normalised. Nothing for Esc.
std::optional<int> radialDegrees(const LineEntry& entry, const std::string& typed);

// The far end in screen pixels of the radial from `start` (screen pixels): 400 rows
// long, and as wide as a pixel's shape needs for the angle to look true.
struct ScreenPoint {
    double x = 0;
    double y = 0;
};
ScreenPoint radialEnd(PixelPoint start, int degrees);

// The price pane when the cursor's hot spot is on it (a corner above 110 with one study
// pane), otherwise the study pane under the hot spot (the first under the date strip).
Viewport radialPane(const LineCursor& cursor, const ChartScale& scale);

// The whole tool: the question on row 1, the line in lineColor, the cursor drawn again.
void drawRadial(Machine& machine, VistrelState& state, const LineCursor& cursor);

}  // namespace vsl::chart
