// "Fib": retracement lines between two points. The first point is where a move starts,
// the second where it ends; horizontal lines mark 0, 23.6, 38.2, 50, 61.8 and 100 percent
// of the way back from the second point to the first, each labelled at its right end.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "chart/display/line_tools_cursor.h"
#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

struct FibLevel {
    float percent;
    std::string_view label;
};
inline constexpr std::array<FibLevel, 6> kFibLevels{{
    {0, "0%"},
    {23.6f, "23.6%"},
    {38.2f, "38.2%"},
    {50, "50%"},
    {61.8f, "61.8%"},
    {100, "100%"},
}};

// The lines run from x 7 to x 548 of the line-tool frame; the labels follow them inside
// the price pane's width.
inline constexpr float kFibLeft = 7;
inline constexpr float kFibRight = 548;
inline constexpr float kFibLabelX = 551;

// The height of each level in kFibLevels order; empty when the points are less than 20
// units apart in height (the lines would crowd into one).
std::vector<float> fibLevelHeights(int startHeight, int endHeight);
// The same heights however close the points are (kept lines on a chart of another scale).
std::vector<float> fibLevels(int startHeight, int endHeight);

// The level lines and their labels, in the current frame (line-tool units).
void drawFibLevels(Machine& machine, const std::vector<float>& heights, int colour);

// The first press takes the start point (a red dot); the second draws the lines and the
// labels in lineColor, or keeps the start when the two are too close in height.
ToolOutcome drawFib(Machine& machine, VistrelState& state, const LineCursor& cursor);

}  // namespace vsl::chart
