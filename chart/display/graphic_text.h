// Text drawn point by point from the 8 x 8 character patterns, so that it can sit at any
// world position instead of on a text row (grid price labels, study labels, readouts).
#pragma once

#include <string_view>

#include "shared/services/machine.h"

namespace vsl::chart {

// The pattern's top row is at world y and row r at y - r in an upward frame, y + r in a
// downward one, so the text stands upright either way. Each character is a cell 7 units
// wide: the pattern's seven left-hand columns land on x + 1 to x + 7 and its rightmost
// column is dropped; only set bits are drawn, in `colour`. Returns x advanced by 7 per
// character.
float drawGlyphText(Machine& machine, std::string_view text, float x, float y, int colour,
                    FrameDirection direction);

// The studies' text writer: pattern row r at world y - r of the current (upward) frame.
float drawGraphicText(Machine& machine, std::string_view text, float x, float y, int colour);

}  // namespace vsl::chart
