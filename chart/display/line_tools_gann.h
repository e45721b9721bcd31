// "Gann": a fan of lines from one point at fixed ratios of price steps to days. The 1x1
// line moves one price step per day; 2x1 two steps per day, 1x2 one step per two days and
// so on. From a point in the lower half of the price pane the fan rises to the right,
// from one in the upper half it falls; it is clipped to the price pane.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "chart/core/chart_scale.h"
#include "chart/display/line_tools_cursor.h"
#include "chart/display/line_tools_radial.h"
#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

struct GannRatio {
    int priceSteps;
    int days;
};
inline constexpr std::array<GannRatio, 9> kGannRatios{{
    {1, 8},
    {1, 4},
    {1, 3},
    {1, 2},
    {1, 1},
    {2, 1},
    {3, 1},
    {4, 1},
    {8, 1},
}};

// The suggested price step: the price range shown divided by the days shown.
float defaultGannStep(const ChartScale& scale);

// The typed step, or the suggestion when nothing was typed; nothing for a value that
// is not above 0 (it is asked again).
std::optional<float> gannStep(const std::string& typed, float suggestion);

// One line of the fan in screen pixels, in kGannRatios order, from `start` to the price
// pane's right edge (or far enough past its top or bottom that clipping ends it there).
// Empty when the start is right of the pane or the scale has no width.
struct ScreenSegment {
    ScreenPoint from;
    ScreenPoint to;
};
std::vector<ScreenSegment> gannFan(PixelPoint start, float priceStep, const ChartScale& scale);

// The whole tool: the step asked for on row 2, the fan drawn in lineColor.
void drawGann(Machine& machine, VistrelState& state, const LineCursor& cursor);

}  // namespace vsl::chart
