// What the graphics screen was drawn with, kept beside the frame in screen pixels: a
// picture with fewer dots than the frame has pixels (a terminal's braille cells) draws
// the lines and boxes again at its own resolution instead of sampling the frame, where
// a one-pixel bar would merge with its neighbours.
#pragma once

#include <cstdint>

#include "shared/services/graphics_types.h"

namespace vsl {

enum class DrawingKind {
    Line,        // a to b in `colour` with `style` (a point is a line of one pixel)
    Fill,        // the rectangle between a and b in `colour` (colour 0 clears)
    Unrecorded,  // the rectangle between a and b holds pixels no record describes (a block put back, xor)
};

struct DrawingRecord {
    DrawingKind kind = DrawingKind::Line;
    PixelPoint a;
    PixelPoint b;
    Viewport clip;  // the viewport it was clipped to
    std::uint8_t colour = 0;
    std::uint16_t style = 0xFFFF;
};

}  // namespace vsl
