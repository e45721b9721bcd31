/*
 * Asks for a period, computes Williams %R over the loaded days and draws it in a pane of fixed
 * range with its reference levels. The study is noted as drawn only at the end, so leaving the
 * question notes nothing.
 */
#include "chart/studies/williams_r.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

void runWilliamsPercentR(Machine& machine, VistrelState& state) {
    showStudyTitle(machine, "Williams %R");
    const auto period = askStudyParameter(machine, state, StudyId::PercentR, 0, "Periods? -");
    if (!period) return;
    showPleaseWait(machine);
    const int n = static_cast<int>(*period);
    const DayValues line = williamsPercentR(loadedDays(state), n);
    // Williams %R runs from -100 to 0; two units more at each end keep a line at its extremes off
    // the pane's edges.
    const PaneScale scale{-102, 2};
    openFixedRangePane(machine, state, scale, {-20, -80});
    drawDefinedLine(machine, state, line, state.colour(ColourItem::firstTechColor));
    storeDefinedLine(state, line);
    drawLevelLabels(machine, state, scale, {-20, -80});
    drawStudyCaption(machine, state, {n}, "%R", wholeValueText(lastValue(line)));
    noteStudyDrawn(state, StudyId::PercentR, StudyParameters::of({{*period}}), state.colour(ColourItem::firstTechColor));
    clearRow(machine, 2);
}

}  // namespace vsl::chart
