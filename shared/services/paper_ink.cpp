#include "shared/services/paper_ink.h"

#include <array>

namespace vsl {
namespace {

// Darker kin of each screen colour; the dark ones (blue, red, brown) keep their hue at
// about the screen's depth, the light ones sink to depths that still differ from their
// dark partners.
constexpr std::array<std::uint32_t, 16> kInks = {
    0x000000,  // black
    0x0000AA,  // blue
    0x005A00,  // green
    0x006B6B,  // cyan
    0xAA0000,  // red
    0x9A009A,  // magenta
    0x7A4000,  // brown
    0x6E6E6E,  // light grey
    0x383838,  // dark grey
    0x3A3AFF,  // light blue
    0x3C7E00,  // light green
    0x00609A,  // light cyan
    0xD01830,  // light red
    0xD000A0,  // light magenta
    0x9A6A00,  // yellow
    0x000000,  // white
};

}  // namespace

std::uint32_t paperInk(int colour) { return kInks[static_cast<std::size_t>(colour & 15)]; }

}  // namespace vsl
