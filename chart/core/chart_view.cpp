/*
 * Works out the window a pan or zoom key leads to, from its arguments alone: the view is first
 * brought inside the history, then moved, then compared with its start, so a key without effect
 * yields nothing.
 */
#include "chart/core/chart_view.h"

#include <algorithm>

namespace vsl::chart {

namespace {

std::optional<ChartView> changed(ChartView from, ChartView to) {
    if (to == from) return std::nullopt;
    return to;
}

}  // namespace

std::optional<ChartView> movedView(ChartView view, int historyBars, ViewMove move) {
    if (historyBars < 1) return std::nullopt;
    view.count = std::clamp(view.count, 1, historyBars);
    view.first = std::clamp(view.first, 1, historyBars - view.count + 1);
    // Taken after the clamps, so a view that only needed correcting counts as unmoved.
    const ChartView from = view;
    const int step = std::max(1, view.count / 4);
    const int latestFirst = historyBars - view.count + 1;
    switch (move) {
        case ViewMove::Earlier: view.first = std::max(1, view.first - step); break;
        case ViewMove::Later: view.first = std::min(latestFirst, view.first + step); break;
        case ViewMove::FirstBar: view.first = 1; break;
        case ViewMove::LastBar: view.first = latestFirst; break;
        case ViewMove::ZoomIn: {
            // 30 bars become 15, 15 become 10, and 6 stay 6.
            const int count = std::max(std::min(kFewestViewBars, view.count), view.count / 2);
            view.first = view.last() - count + 1;
            view.count = count;
            break;
        }
        case ViewMove::ZoomOut: {
            const int count = std::min(historyBars, view.count * 2);
            // Bars 5 to 14 of 100 double to 20, too many to end at 14, so bars 1 to 20 show.
            const int last = std::max(view.last(), count);
            view.first = last - count + 1;
            view.count = count;
            break;
        }
    }
    return changed(from, view);
}

}  // namespace vsl::chart
