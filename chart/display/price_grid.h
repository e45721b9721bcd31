// The dotted price grid of the price pane and its labels, placed pixel by pixel in the
// label column so that each sits level with its grid line.
#pragma once

#include <span>
#include <vector>

#include "chart/core/chart_scale.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The prices of the grid lines for a pane from chartBottom to chartTop, ascending, one
// per line (lines that round to the same price are one line). Roughly 19 lines; a step
// above 8 becomes the next multiple of 10; panes above 100 start on the next multiple of
// 10 above the bottom; low panes spanning more than 20 start on a multiple of 10 plus 5
// with a step of 5 where the step was between 1 and 10, and are recounted (at most 22
// lines). Spans above 3 give whole prices. Lines above the pane are kept: the drawing
// clips them away with their labels.
std::vector<float> gridLineValues(float chartBottom, float chartTop);

// The grid of a logarithmic pane (bottom above 0): round prices evenly spaced in log terms,
// the most lines (at most 20) of which no two stand closer than 9 rows: the decades' 1, 2
// and 5 (or 1 alone, or finer steps such as 1, 1.5, 2, 3, 5, 7 where the range allows), or
// in a narrow range, where log and linear differ little, multiples of a round step (1, 2
// or 5 times a power of ten). Ascending, all within the pane.
std::vector<float> logGridLineValues(float chartBottom, float chartTop);

// The top pixel row (in the label frame, 0 = the pane's top) of each label: level with
// its line, 180 - round((v - bottom) / span x 184) (on a logarithmic pane the share in log
// terms), and moved 3 rows further up when it would touch the label below it (within 7
// rows). A pane shorter than the single one (`paneSteps` its height less one) puts them
// the same way from its own bottom edge: paneSteps - 4 - round(share x paneSteps).
inline constexpr int kSinglePricePaneSteps = 184;
std::vector<int> labelPositions(std::span<const float> values, float chartBottom, float chartTop,
                                bool logarithmic = false, int paneSteps = kSinglePricePaneSteps);

// The grid dots every 25 units across the price pane in `gridColour`, then the labels
// (number text of each price) from x = 595, on the scale's axis. Leaves the price frame selected.
void drawPriceGrid(Machine& machine, const ChartScale& scale, std::span<const float> values, int gridColour);

}  // namespace vsl::chart
