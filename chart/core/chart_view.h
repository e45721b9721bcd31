// The chart as a window over the file's whole history: which bars of it are shown, and how
// the pan and zoom keys move that window. Bars are counted from 1, the file's first bar.
#pragma once

#include <optional>

namespace vsl::chart {

struct ChartView {
    int first = 1;  // the history bar shown first
    int count = 1;  // how many bars are shown
    int last() const { return first + count - 1; }
    bool operator==(const ChartView&) const = default;
};

enum class ViewMove {
    Earlier,   // a quarter of the bars shown (at least one) toward the file's first bar
    Later,     // the same toward its last bar
    FirstBar,  // the same number of bars from the file's first bar
    LastBar,   // the same number of bars up to the file's last bar
    ZoomIn,    // half as many bars (at least 10), the last bar shown kept in place
    ZoomOut,   // twice as many (at most the whole file), the last bar kept where it can be
};

// Charts are never zoomed in below this many bars (a shorter file shows all of its bars).
inline constexpr int kFewestViewBars = 10;

// The view after the move over a history of `historyBars` bars; nothing when the view is
// already at that end or limit (the key then beeps and nothing moves). Zooming out keeps
// the last bar shown in place while there are earlier bars to take; past the file's first
// bar the later bars fill the rest.
std::optional<ChartView> movedView(ChartView view, int historyBars, ViewMove move);

}  // namespace vsl::chart
