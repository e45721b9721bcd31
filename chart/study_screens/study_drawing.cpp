/*
 * Connects the chart's state with the studies: it hands them the loaded days, the day limit and
 * the chart's range, then draws their lines and stores their values. Days count from 1 throughout,
 * and a StudyLine is indexed by the day number itself, whereas the span from loadedDays starts at
 * 0.
 */
#include "chart/study_screens/study_drawing.h"

#include <algorithm>
#include <utility>

#include "chart/loading/history_load.h"
#include "chart/study_screens/study_panes.h"
#include "shared/host_path.h"

namespace vsl::chart {

// Element 0 of the series is not a day and is skipped. The shorter of series and day count wins:
// 101 elements with a day count of 120 give 100 days. The span views the state's own series, so it
// must not be kept across a reload.
std::span<const PriceRecord> loadedDays(const VistrelState& state) {
    const std::span<const PriceRecord> series(state.priceSeries);
    if (series.empty() || state.dayCount() < 1) return {};
    return series.subspan(1, std::min(series.size() - 1, static_cast<std::size_t>(state.dayCount())));
}

int studyDayLimit(const Machine& machine, VistrelState& state) {
    // The history view is read only after studiesFromHistory has answered true.
    if (studiesFromHistory(machinePathContext(machine, state.configDir), state)) return state.history.view.last();
    return state.dayCount();
}

StudyContext studyContextOf(const VistrelState& state) {
    StudyContext context;
    context.chartBottom = state.chartScale.chartBottom;
    context.chartTop = state.chartScale.chartTop;
    // Unset, and a mode number read from the settings that names none, chart weekly.
    context.bars = state.barsMode == ChartMode::Daily     ? BarLength::Day
                   : state.barsMode == ChartMode::Monthly ? BarLength::Month
                                                          : BarLength::Week;
    return context;
}

void drawStudyLine(Machine& machine, const VistrelState& state, const StudyLine& line, int colour, float displacement) {
    if (!line.computed()) return;
    const float spacing = state.chartScale.barSpacing;
    // Each segment needs the day before it, so a line with a single value draws nothing. With
    // firstDay 5, spacing 4 and no displacement, the first segment runs from x 20 to 24.
    for (int day = line.firstDay + 1; day <= line.lastDay(); ++day) {
        const float from = (static_cast<float>(day - 1) + displacement) * spacing;
        const float to = (static_cast<float>(day) + displacement) * spacing;
        machine.line(from, line.values[static_cast<std::size_t>(day - 1)], to,
                     line.values[static_cast<std::size_t>(day)], colour);
    }
}

void storeStudyLine(VistrelState& state, const StudyLine& line) {
    if (!line.computed()) return;
    for (int day = line.firstStoredDay; day <= line.lastDay(); ++day)
        state.studyValues.set(day, line.values[static_cast<std::size_t>(day)]);
}

DrawnStudy drawnStudyOf(const VistrelState& state, StudyId id) {
    // Pane 0 marks a study that does not draw in a study pane.
    const int pane = drawsInStudyPane(id) ? paneForNextStudy(state) : 0;
    return DrawnStudy{id, {}, state.colour(ColourItem::firstTechColor), pane};
}

}  // namespace vsl::chart
