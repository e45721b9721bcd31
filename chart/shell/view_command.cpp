#include "chart/shell/view_command.h"

#include <algorithm>
#include <utility>

#include "chart/core/saved_settings.h"
#include "chart/display/redraw_chart.h"
#include "chart/loading/history_load.h"
#include "chart/shell/command_loop.h"
#include "chart/study_screens/chart_build.h"
#include "chart/study_screens/study_runs.h"
#include "shared/host_path.h"

namespace vsl::chart {

namespace {

Screen refuseMove(Machine& machine) {
    machine.beep();
    return Screen::KeyWait;
}

// A fresh chart of the same bars: what belongs to the file (its history, its kept lines)
// and to the bars (the series, its scale, their period) stays, the rest starts anew. The
// studies that were on the chart, to be drawn on it again.
StudiesOnChart startChartAgain(VistrelState& state) {
    StudiesOnChart studies = takeStudiesOff(state);
    ChartState kept = std::move(state.chart());
    state.forgetChart();
    state.priceSeries = std::move(kept.priceSeries);
    state.firstRecord = kept.firstRecord;
    state.chartScale = kept.chartScale;
    state.barsMode = kept.barsMode;
    state.history = std::move(kept.history);
    state.keptLines = std::move(kept.keptLines);
    state.volumePane = kept.volumePane;  // the study panes stay as they are laid out
    return studies;
}

// The chart built, its picture taken, then each study that was on it drawn again into its
// pane; R then takes them away as after any build.
Screen buildWithStudies(Machine& machine, VistrelState& state, const StudiesOnChart& studies) {
    const Screen next = buildChartScreen(machine, state);
    if (next != Screen::LoopTop) return next;
    drawStudiesAgain(machine, state, studies);
    return next;
}

// A fresh chart of the view's bars.
StudiesOnChart takeView(VistrelState& state, ChartView view) {
    StudiesOnChart studies = startChartAgain(state);
    state.history.view = view;
    const std::span<const PriceRecord> shown = state.history.shownBars();
    state.priceSeries.assign(1, PriceRecord{});
    state.priceSeries.insert(state.priceSeries.end(), shown.begin(), shown.end());
    const int panes = state.chartScale.studyPanes;
    state.chartScale = scaleOfBars(shown);
    state.chartScale.studyPanes = panes;
    return studies;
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
    if (!ensureHistory(machinePathContext(machine, state.configDir), state)) return refuseMove(machine);
    const std::optional<ChartView> moved = movedView(state.history.view, state.history.barCount(), move);
    if (!moved) return refuseMove(machine);
    return showView(machine, state, *moved);
}

Screen switchPriceScale(Machine& machine, VistrelState& state) {
    if (!state.logPriceScale && !state.chartScale.canBeLogarithmic()) return refuseMove(machine);
    state.logPriceScale = !state.logPriceScale;
    saveSettings(machine, state);
    const StudiesOnChart studies = startChartAgain(state);
    return buildWithStudies(machine, state, studies);
}

Screen showView(Machine& machine, VistrelState& state, ChartView view) {
    if (!ensureHistory(machinePathContext(machine, state.configDir), state)) return refuseMove(machine);
    const int bars = state.history.barCount();
    view.count = std::clamp(view.count, 1, bars);
    view.first = std::clamp(view.first, 1, bars - view.count + 1);
    if (view == state.history.view) return refuseMove(machine);
    const StudiesOnChart studies = takeView(state, view);
    return buildWithStudies(machine, state, studies);
}

}  // namespace vsl::chart
