// Text drawn point by point from the 8 x 8 character patterns, so that it can sit at any
// world position instead of on a text row (grid price labels, study labels, readouts).
#pragma once

#include <string_view>

#include "shared/services/machine.h"

namespace vsl::chart {

// The machine's glyph text (Machine::drawGlyphText): pattern row r at world y - r for an
// upward frame, y + r for a downward one. Returns x advanced by 7 per character.
float drawGlyphText(Machine& machine, std::string_view text, float x, float y, int colour, FrameDirection direction);

// The studies' text writer: pattern row r at world y - r of the current (upward) frame.
float drawGraphicText(Machine& machine, std::string_view text, float x, float y, int colour);

}  // namespace vsl::chart
