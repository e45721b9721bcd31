#include "frontends/terminal/frame_sampling.h"

#include <algorithm>
#include <array>

#include "shared/services/display.h"

namespace vsl {

Span spanOf(int index, int count, int length) {
    const int first = index * length / count;
    return {first, std::max((index + 1) * length / count, first + 1)};
}

std::uint8_t mainColour(const std::vector<std::uint8_t>& frame, Span xs, Span ys) {
    if (xs.last - xs.first == 1 && ys.last - ys.first == 1)
        return frame[static_cast<std::size_t>(ys.first) * kScreenWidth + static_cast<std::size_t>(xs.first)] & 0x0F;
    std::array<int, 16> counts{};
    for (int y = ys.first; y < ys.last; ++y) {
        const std::uint8_t* line = frame.data() + static_cast<std::size_t>(y) * kScreenWidth;
        for (int x = xs.first; x < xs.last; ++x) ++counts[line[x] & 0x0F];
    }
    // A lone pixel in a large cell (a dot of the chart's grid) would grow many times its
    // size and drown the bars; it takes more than 1/16 of the cell to colour it, which a
    // one-pixel line across the cell always has.
    const int area = (xs.last - xs.first) * (ys.last - ys.first);
    std::size_t best = 0;
    for (std::size_t colour = 1; colour < counts.size(); ++colour)
        if (counts[colour] * 16 > area && (best == 0 || counts[colour] > counts[best])) best = colour;
    return static_cast<std::uint8_t>(best);
}

}  // namespace vsl
