#include "chart/display/graphic_text.h"

namespace vsl::chart {

float drawGlyphText(Machine& machine, std::string_view text, float x, float y, int colour,
                    FrameDirection direction) {
    const float rowStep = direction == FrameDirection::Downward ? 1.0f : -1.0f;
    for (const char ch : text) {
        const auto& pattern = Machine::glyph8x8(static_cast<std::uint8_t>(ch));
        for (int r = 0; r < 8; ++r) {
            const std::uint8_t bits = pattern[static_cast<std::size_t>(r)];
            if (bits == 0) continue;
            const float rowY = y + static_cast<float>(r) * rowStep;
            for (int c = 0; c < 7; ++c)
                if (bits & (0x80 >> c)) machine.setPoint(x + static_cast<float>(c + 1), rowY, colour);
        }
        x += 7;
    }
    return x;
}

float drawGraphicText(Machine& machine, std::string_view text, float x, float y, int colour) {
    return drawGlyphText(machine, text, x, y, colour, FrameDirection::Upward);
}

}  // namespace vsl::chart
