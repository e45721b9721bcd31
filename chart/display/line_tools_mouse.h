// The mouse in the line tools: the crosshair follows it, and the date and price under the
// crosshair read at the right end of row 2, clear of the tools' own prompts.
#pragma once

#include <string>

#include "chart/core/line_tools_state.h"
#include "shared/services/graphics_types.h"

namespace vsl::chart {

struct VistrelState;

// Row 2, columns 65-79: where the readout goes.
inline constexpr int kCrosshairReadoutRow = 2;
inline constexpr int kCrosshairReadoutColumn = 65;
inline constexpr std::size_t kCrosshairReadoutWidth = 15;

// The crosshair's lower-left corner that puts its centre on screen pixel (x, y), held to
// where the keys may take it.
LinePoint cornerAtPixel(int x, int y);

// "mm/dd/yy price" for the screen pixel under the crosshair's centre, 15 characters: the
// day of the nearest bar and the price at that height of the price pane in six
// characters (readable_number.h); blanks where the pixel is on no bar, and no price
// outside the price pane.
std::string crosshairReadout(const VistrelState& state, PixelPoint pixel);

}  // namespace vsl::chart
