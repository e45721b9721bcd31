#include "chart/loading/history_load.h"

#include <algorithm>

#include "chart/loading/load_series.h"
#include "chart/loading/weekly_conversion.h"

namespace vsl::chart {

namespace {

// The history bar the chart's first bar stands for: the same record of a daily chart; in
// weeks or months the first bar dated on or after it (a chart's first bar holds the
// days of its period from the range's first day on, the history's the whole period).
int firstShownBar(const PriceSeries& bars, const SeriesLoad& days, const VistrelState& state) {
    if (state.barsMode == ChartMode::Daily) return static_cast<int>(state.firstRecord - days.firstRecord) + 1;
    const auto found =
        std::find_if(bars.begin() + 1, bars.end(), [&](const PriceRecord& bar) { return bar.day >= state.day(1).day; });
    return static_cast<int>(found - bars.begin());
}

bool holdsTheChart(const ChartHistory& history, const VistrelState& state) {
    const ChartView& view = history.view;
    if (view.first < 1 || view.last() > history.barCount()) return false;
    if (state.barsMode != ChartMode::Daily) return true;
    const auto shown = history.shownBars();
    return std::equal(shown.begin(), shown.end(), state.priceSeries.begin() + 1);
}

}  // namespace

bool ensureHistory(const PathContext& context, VistrelState& state) {
    if (state.history.tried) return state.history.available();
    state.history.tried = true;
    if (state.dayCount() < 1) return false;
    SeriesLoad days = loadTickerHistory(context, state.field(kDataPath), state.field(kTicker), state.field(kExtension));
    if (!days.ok() || days.scale.dayCount < 1) return false;

    ChartHistory history;
    history.tried = true;
    const std::optional<BarPeriod> period = barPeriodOf(state.barsMode);
    if (state.barsMode != ChartMode::Daily && period) {
        const std::span<const PriceRecord> all(days.series.data() + 1, static_cast<std::size_t>(days.scale.dayCount));
        FoldedSeries folded = foldIntoPeriods(all, days.scale.largestVolume, *period);
        history.bars.reserve(folded.bars.size() + 1);
        history.bars.push_back(PriceRecord{});
        history.bars.insert(history.bars.end(), folded.bars.begin(), folded.bars.end());
    } else {
        history.bars = std::move(days.series);
    }
    history.view = ChartView{firstShownBar(history.bars, days, state), state.dayCount()};
    if (!holdsTheChart(history, state)) return false;
    state.history = std::move(history);
    return true;
}

bool studiesFromHistory(const PathContext& context, VistrelState& state) {
    return state.studiesUseHistory && ensureHistory(context, state);
}

}  // namespace vsl::chart
