#include "chart/shell/view_command.h"

#include <algorithm>
#include <utility>

#include "chart/core/saved_settings.h"
#include "chart/loading/history_load.h"
#include "chart/shell/command_loop.h"
#include "shared/host_path.h"

namespace vsl::chart {

namespace {

Screen refuseMove(Machine& machine) {
    machine.beep();
    return Screen::KeyWait;
}

bool historyReady(Machine& machine, VistrelState& state) {
    return ensureHistory(machinePathContext(machine, state.configDir), state);
}

// A fresh chart of the same bars: what belongs to the file (its history, its kept lines)
// and to the bars (the series, its scale, their period) stays, the rest starts anew.
void startChartAgain(VistrelState& state) {
    ChartState kept = std::move(state.chart());
    state.forgetChart();
    state.priceSeries = std::move(kept.priceSeries);
    state.firstRecord = kept.firstRecord;
    state.chartScale = kept.chartScale;
    state.barsMode = kept.barsMode;
    state.history = std::move(kept.history);
    state.keptLines = std::move(kept.keptLines);
}

// A fresh chart of the view's bars.
void takeView(VistrelState& state, ChartView view) {
    startChartAgain(state);
    state.history.view = view;
    const std::span<const PriceRecord> shown = state.history.shownBars();
    state.priceSeries.assign(1, PriceRecord{});
    state.priceSeries.insert(state.priceSeries.end(), shown.begin(), shown.end());
    state.chartScale = scaleOfBars(shown);
}

}  // namespace

std::optional<ViewMove> viewMoveOf(const Key& key) {
    if (key.is(ScanCode::Left)) return ViewMove::Earlier;
    if (key.is(ScanCode::Right)) return ViewMove::Later;
    if (key.is(ScanCode::Home)) return ViewMove::FirstBar;
    if (key.is(ScanCode::End)) return ViewMove::LastBar;
    if (key.is(static_cast<std::uint8_t>('+'))) return ViewMove::ZoomIn;
    if (key.is(static_cast<std::uint8_t>('-'))) return ViewMove::ZoomOut;
    return std::nullopt;
}

Screen moveView(Machine& machine, VistrelState& state, ViewMove move) {
    if (!historyReady(machine, state)) return refuseMove(machine);
    const std::optional<ChartView> moved = movedView(state.history.view, state.history.barCount(), move);
    if (!moved) return refuseMove(machine);
    return showView(machine, state, *moved);
}

Screen switchPriceScale(Machine& machine, VistrelState& state) {
    if (!state.logPriceScale && !state.chartScale.canBeLogarithmic()) return refuseMove(machine);
    state.logPriceScale = !state.logPriceScale;
    saveSettings(machine, state);
    startChartAgain(state);
    return buildChartScreen(machine, state);
}

Screen showView(Machine& machine, VistrelState& state, ChartView view) {
    if (!historyReady(machine, state)) return refuseMove(machine);
    const int bars = state.history.barCount();
    view.count = std::clamp(view.count, 1, bars);
    view.first = std::clamp(view.first, 1, bars - view.count + 1);
    if (view == state.history.view) return refuseMove(machine);
    takeView(state, view);
    return buildChartScreen(machine, state);
}

}  // namespace vsl::chart
