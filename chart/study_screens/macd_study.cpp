/*
 * Asks for three periods, computes the MACD line, its signal line and their difference from the
 * closes, and draws them in one pane. The pane is filled from back to front: zero level, histogram
 * bars, the two lines, then the labels. Abandoning a prompt, or a result that could not be
 * computed, ends the run before the pane is cleared. Only the MACD line is stored.
 */
#include "chart/studies/macd.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

void runConvergenceDivergence(Machine& machine, VistrelState& state) {
    constexpr StudyId id = StudyId::ConvergenceDivergence;
    showStudyTitle(machine, "MACD");
    const auto fast = askStudyParameter(machine, state, id, 0, "Fast period? -");
    if (!fast) return;
    const auto slow = askStudyParameter(machine, state, id, 1, "Slow period? -");
    if (!slow) return;
    const auto signal = askStudyParameter(machine, state, id, 2, "Signal period? -");
    if (!signal) return;
    showPleaseWait(machine);
    const MacdCounts counts{static_cast<int>(*fast), static_cast<int>(*slow), static_cast<int>(*signal)};
    const Macd study = movingAverageConvergence(pricesOf(loadedDays(state), PriceKind::Close), counts);
    if (!study.computed()) {
        clearRow(machine, 2);
        return;
    }
    // One range for all three, so none is cut off: a histogram reaching down to -0.4 with lines
    // from 0.2 to 1.1 gives -0.4 to 1.1.
    const PaneScale scale = valueRange({study.macd, study.signal, study.histogram});
    openStudyPane(machine, scale);
    drawZeroLevel(machine, state, scale);
    const int bars = state.colour(ColourItem::mainChartColor);
    drawValueBars(machine, state, study.histogram, bars, bars);
    drawDefinedLine(machine, state, study.macd, state.colour(ColourItem::firstTechColor));
    drawDefinedLine(machine, state, study.signal, state.colour(ColourItem::secondTechColor));
    storeDefinedLine(state, study.macd);
    drawScaledPaneLabels(machine, state, scale);
    drawStudyCaption(machine, state, {counts.fast, counts.slow, counts.signal}, "MACD",
                     shortValueText(lastValue(study.macd)));
    noteStudyDrawn(state, id, StudyParameters::of({{*fast, *slow, *signal}}), state.colour(ColourItem::firstTechColor));
    clearRow(machine, 2);
}

}  // namespace vsl::chart
