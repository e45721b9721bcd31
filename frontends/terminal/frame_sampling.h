// Reading the 640 x 350 frame at another size: which pixels a cell of a smaller or
// larger picture covers, and the one colour that stands for them.
#pragma once

#include <cstdint>
#include <vector>

namespace vsl {

// Pixels [first, last) along one side.
struct Span {
    int first = 0;
    int last = 0;
};

// The pixels that picture cell `index` of `count` covers along a side of `length`
// pixels; at least one, so a picture larger than the frame still has a colour everywhere.
Span spanOf(int index, int count, int length);

// The colour index most pixels of the rectangle have besides colour 0 (the lowest index
// of a tie), so one-pixel bars and lines survive any scale; colour 0 when no other
// colour has more than 1/16 of the pixels. The rectangle lies inside the frame.
std::uint8_t mainColour(const std::vector<std::uint8_t>& frame, Span xs, Span ys);

}  // namespace vsl
