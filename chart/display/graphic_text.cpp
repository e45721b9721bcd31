/*
 * Passes glyph text straight on to the machine; the variant without a direction fixes it as
 * upward, for frames whose y grows upward.
 */
#include "chart/display/graphic_text.h"

namespace vsl::chart {

float drawGlyphText(Machine& machine, std::string_view text, float x, float y, int colour, FrameDirection direction) {
    return machine.drawGlyphText(text, x, y, colour, direction);
}

float drawGraphicText(Machine& machine, std::string_view text, float x, float y, int colour) {
    return machine.drawGlyphText(text, x, y, colour, FrameDirection::Upward);
}

}  // namespace vsl::chart
