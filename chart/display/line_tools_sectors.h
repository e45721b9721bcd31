// "Sector": the vertical distance between two points divided into 2 to 9 equal bands,
// their boundaries drawn as horizontal lines across the chart.
#pragma once

#include <vector>

#include "chart/display/line_tools_cursor.h"
#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

// Two points closer than this in height draw nothing.
inline constexpr int kSectorLeastHeight = 20;
// The horizontal extent of sector and retracement lines in line-tool units.
inline constexpr float kSectorLeft = 7;
inline constexpr float kSectorRight = 595;

// The key answering "How many sectors": its digit when 2 to 9, otherwise 4.
int bandCountOf(const Key& key);

// The heights of the n + 1 band boundaries from the lower point up, the outer two
// through the points; empty when the points are less than 20 units apart in height.
std::vector<float> sectorLevels(int firstHeight, int secondHeight, int bandCount);
// The same heights however close the points are (kept lines on a chart of another scale).
std::vector<float> bandBoundaries(int firstHeight, int secondHeight, int bandCount);

// The boundary lines across the chart, in the current frame (line-tool units).
void drawSectorLevels(Machine& machine, const std::vector<float>& heights, int colour);

// The first press takes the sector anchor and the band count; the second draws the
// lines, or keeps the sector pending when the points are too close.
ToolOutcome drawSectors(Machine& machine, VistrelState& state, const LineCursor& cursor);

}  // namespace vsl::chart
