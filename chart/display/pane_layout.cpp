#include "chart/display/pane_layout.h"

#include <algorithm>

namespace vsl::chart {

namespace {

constexpr int kChartTop = 48;      // the price pane's top row
constexpr int kChartBottom = 347;  // the lowest study pane's bottom row
constexpr int kSinglePriceBottom = 232;
constexpr int kDateStripHeight = 20;  // 233 to 252 under the single price pane, its frame lines included
constexpr int kPlotLeft = 4, kPlotRight = 590;

constexpr int kSingleDateTextRow = 18;
// Each pane added takes one text row (14 pixels) from the price pane, so the date labels,
// printed on a text row, move up with the pane's bottom edge; with the most panes open the
// price pane is still at least half of the chart area.
constexpr int kPriceStep = 14;
constexpr int kChartHeight = kChartBottom - kChartTop + 1;
constexpr int kSinglePriceHeight = kSinglePriceBottom - kChartTop + 1;
static_assert(2 * (kSinglePriceHeight - (kMostStudyPanes - 1) * kPriceStep) >= kChartHeight);

}  // namespace

PaneLayout paneLayout(int studyPanes) {
    const int count = std::clamp(studyPanes, 1, kMostStudyPanes);
    PaneLayout layout;
    layout.studyPaneCount = count;
    const int priceBottom = kSinglePriceBottom - (count - 1) * kPriceStep;
    layout.price = Viewport{kPlotLeft, kChartTop, kPlotRight, priceBottom};
    layout.dateStripTop = priceBottom + 1;
    layout.dateTextRow = kSingleDateTextRow - (count - 1);
    const int studiesTop = layout.dateStripTop + kDateStripHeight;
    // A one-row line in the chart's frame colour parts each study pane from the one above,
    // as the line under the date strip parts the first from the dates.
    const int share = (kChartBottom - studiesTop + 1 - (count - 1)) / count;
    for (int pane = 0; pane < count; ++pane) {
        const int top = studiesTop + pane * (share + 1);
        // The last pane takes the rows the equal shares leave over.
        const int bottom = pane == count - 1 ? kChartBottom : top + share - 1;
        layout.plots[static_cast<std::size_t>(pane)] = Viewport{kPlotLeft, top, kPlotRight, bottom};
    }
    return layout;
}

}  // namespace vsl::chart
