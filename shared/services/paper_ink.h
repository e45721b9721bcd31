// The ink each of the display's 16 colours prints in on white paper. The screen's
// colours are made to glow on black: yellow, white and the light colours would all but
// vanish on a white sheet. Each ink reads on white (a contrast ratio of at least 4.5 to
// 1) and stays apart from every other, so a chart's studies, lines and labels are told
// apart on paper as on the screen. White prints black; black prints black too (the
// screen's background is not printed at all: it is the sheet).
#pragma once

#include <cstdint>

namespace vsl {

inline constexpr std::uint32_t kPaperWhite = 0xFFFFFF;

// The ink of standard colour `colour` (0-15) as 0xRRGGBB.
std::uint32_t paperInk(int colour);

}  // namespace vsl
