// The whole file behind a chart, in the chart's bars (days, or the weeks or months they
// fold into), and the window of it the chart shows. Read when the pan and zoom keys or the
// studies first need it, once per chart.
#pragma once

#include <span>
#include <vector>

#include "chart/core/chart_view.h"
#include "shared/price_file.h"
#include "shared/price_series.h"

namespace vsl::chart {

struct ChartHistory {
    PriceSeries bars;    // entry 0 unused; 1..barCount() every bar of the file
    ChartView view;      // the bars the chart shows
    bool tried = false;  // read once: a file that cannot be read whole stays unread

    int barCount() const { return bars.empty() ? 0 : static_cast<int>(bars.size()) - 1; }
    bool available() const { return barCount() >= 1; }
    // Bars 1..last, element k = bar k + 1, as the computations take them.
    std::span<const PriceRecord> barsUpTo(int last) const {
        return std::span<const PriceRecord>(bars).subspan(1, static_cast<std::size_t>(last));
    }
    std::span<const PriceRecord> shownBars() const {
        return std::span<const PriceRecord>(bars).subspan(static_cast<std::size_t>(view.first),
                                                          static_cast<std::size_t>(view.count));
    }
};

}  // namespace vsl::chart
