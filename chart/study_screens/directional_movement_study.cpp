/*
 * Asks for a period and draws the two directional indicators and their average index in one pane
 * of fixed range. A result that could not be computed ends the run before the pane is opened. Only
 * the average index goes into the study values and the caption.
 */
#include "chart/studies/directional_movement.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

void runDirectionalMovement(Machine& machine, VistrelState& state) {
    showStudyTitle(machine, "Directional Movement");
    const auto period = askStudyParameter(machine, state, StudyId::DirectionalMovement, 0, "Periods? -");
    if (!period) return;
    showPleaseWait(machine);
    const int n = static_cast<int>(*period);
    const DirectionalMovement study = directionalMovement(loadedDays(state), n);
    if (!study.computed()) {  // the index needs 2n days
        clearRow(machine, 2);
        return;
    }
    // The lines run from 0 to 100; two units more at each end keep an extreme value off the pane's
    // edge.
    const PaneScale scale{-2, 102};
    openFixedRangePane(machine, state, scale, {20, 40});
    drawDefinedLine(machine, state, study.plusIndicator, state.colour(ColourItem::firstTechColor));
    drawDefinedLine(machine, state, study.minusIndicator, state.colour(ColourItem::secondTechColor));
    drawDefinedLine(machine, state, study.averageIndex, state.colour(ColourItem::mainChartColor));
    storeDefinedLine(state, study.averageIndex);
    // Follows the lines because the labels are drawn in another frame.
    drawLevelLabels(machine, state, scale, {40, 20});
    drawStudyCaption(machine, state, {n}, "ADX", wholeValueText(lastValue(study.averageIndex)));
    noteStudyDrawn(state, StudyId::DirectionalMovement, StudyParameters::of({{*period}}), state.colour(ColourItem::firstTechColor));
    clearRow(machine, 2);
}

}  // namespace vsl::chart
