#include "chart/loading/weekly_conversion.h"

#include "chart/core/vistrel_state.h"
#include "shared/calendar.h"

namespace vsl::chart {

WeeklySeries foldIntoWeeks(std::span<const PriceRecord> days, float largestVolume) {
    FoldedSeries folded = foldIntoPeriods(days, largestVolume, BarPeriod::Week);
    return {std::move(folded.bars), folded.largestVolume};
}

std::optional<BarPeriod> barPeriodOf(ChartMode mode) {
    switch (mode) {
        case ChartMode::Daily: return std::nullopt;
        case ChartMode::Monthly: return BarPeriod::Month;
        case ChartMode::Weekly:
        case ChartMode::Unset: break;
    }
    return BarPeriod::Week;
}

std::optional<BarPeriod> chartFoldOf(const VistrelState& state) {
    if (state.dayCount() < kFewestDaysForWeeks) return std::nullopt;
    return barPeriodOf(state.chartMode);
}

void foldIntoChartPeriod(VistrelState& state) {
    state.barsMode = ChartMode::Daily;
    const std::optional<BarPeriod> period = chartFoldOf(state);
    if (!period) return;
    state.barsMode = state.chartMode;

    const std::span<const PriceRecord> days(state.priceSeries.data() + 1, static_cast<std::size_t>(state.dayCount()));
    FoldedSeries folded = foldIntoPeriods(days, state.chartScale.largestVolume, *period);
    PriceSeries series;
    series.reserve(folded.bars.size() + 1);
    series.push_back(PriceRecord{});
    series.insert(series.end(), folded.bars.begin(), folded.bars.end());
    state.priceSeries = std::move(series);
    state.chartScale.dayCount = static_cast<int>(folded.bars.size());
    state.chartScale.largestVolume = folded.largestVolume;
}

}  // namespace vsl::chart
