// A long chart's days gathered in parts at once: a part is a range of whole pixel columns,
// gathered into a batch of its own on a thread, and the parts' batches are then taken in
// column order into the chart's, which then holds what one walk over all the days would
// have left in it. A column's days all go to one part, so the vertical runs of every
// column are merged as one walk merges them; the horizontal pixels are joined.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "chart/core/chart_scale.h"
#include "chart/display/straight_line_batch.h"
#include "shared/services/frame_axes.h"

namespace vsl::chart {

// How many parts a walk over `days` days is worth: starting a thread costs tens of
// microseconds, a part's walk should take several times that.
std::size_t columnPartsWorthStarting(int days);

// The first day of each of `parts` parts of about as many days each, from firstDay to
// lastDay, each moved on to the first day of a column (of the bars at the days' own x),
// and lastDay + 1 after them: parts + 1 days, in order (a part may be empty).
std::vector<int> columnPartStarts(const FrameAxes& axes, const ChartScale& scale, int firstDay, int lastDay,
                                  std::size_t parts);

// gather(first, last, into) for the days of each of `parts` parts, each into a batch of
// its own (the first into `batch`), at once on threads where there are several; then the
// others taken into `batch` in column order.
using ColumnGather = std::function<void(int first, int last, StraightLineBatch& into)>;
void gatherInColumnParts(StraightLineBatch& batch, const FrameAxes& axes, const ChartScale& scale, int firstDay,
                         int lastDay, std::size_t parts, const ColumnGather& gather);

}  // namespace vsl::chart
