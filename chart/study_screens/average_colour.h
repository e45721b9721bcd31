// The running colour of the averages drawn on the price chart and where their labels go
// on row 2. Colour 0 is the background and colour 8 is never used, so the cycle after the
// command loop's reset to 4 runs 5, 6, 7, 9, 10, ..., 15, 1, 2, 3, 4, 5, ...
#pragma once

#include <cstddef>

namespace vsl::chart {

// The moving averages' step, taken before their first prompt: add 1; 8 becomes 9 and 16
// becomes 1.
constexpr float nextMovingAverageColour(float colour) {
    colour = colour + 1;
    if (colour == 8) colour = 9;
    if (colour == 16) colour = 1;
    return colour;
}

// The step after a volume-weighted average: add 1; 0 or 8 are stepped over once more, and
// anything above 15 becomes 1.
constexpr float nextAverageColour(float colour) {
    colour = colour + 1;
    if (colour == 0 || colour == 8) colour = colour + 1;
    if (colour > 15) colour = 1;
    return colour;
}

// The row-2 column of the next average's label: min(length of the labels shown + 2, 55)
// + 20, so the first label of a list goes to column 22.
constexpr int averageLabelColumn(std::size_t labelsShownLength) {
    const std::size_t column = labelsShownLength + 2 < 55 ? labelsShownLength + 2 : 55;
    return static_cast<int>(column) + 20;
}

}  // namespace vsl::chart
