/*
 * Asks for three counts, computes the slow stochastic of the loaded days and draws %K and %D as
 * two lines in a study pane of fixed range. An unanswered question ends the run before anything is
 * computed. The same scale goes to the pane and the level labels, which keeps the labels level
 * with their lines.
 */
#include "chart/studies/stochastic.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

void runStochastic(Machine& machine, VistrelState& state) {
    constexpr StudyId id = StudyId::Stochastic;
    showStudyTitle(machine, "Stochastics");
    const auto periods = askStudyParameter(machine, state, id, 0, "%K periods? -");
    if (!periods) return;
    const auto slowing = askStudyParameter(machine, state, id, 1, "%K slowing? -");
    if (!slowing) return;
    const auto averaged = askStudyParameter(machine, state, id, 2, "%D periods? -");
    if (!averaged) return;
    showPleaseWait(machine);
    const StochasticCounts counts{static_cast<int>(*periods), static_cast<int>(*slowing), static_cast<int>(*averaged)};
    const Stochastic study = slowStochastic(loadedDays(state), counts);
    // Tested before the pane is opened, so this exit just clears row 2.
    if (!study.computed()) {
        clearRow(machine, 2);
        return;
    }
    // Both lines lie within 0 to 100; the two units added at either end keep a line at its extreme
    // off the pane's edge.
    const PaneScale scale{-2, 102};
    openFixedRangePane(machine, state, scale, {80, 20});
    drawDefinedLine(machine, state, study.percentK, state.colour(ColourItem::firstTechColor));
    drawDefinedLine(machine, state, study.percentD, state.colour(ColourItem::secondTechColor));
    // The stored values and the caption's number are both %K's; %D is drawn but not stored.
    storeDefinedLine(state, study.percentK);
    drawLevelLabels(machine, state, scale, {80, 20});
    drawStudyCaption(machine, state, {counts.periods, counts.slowing, counts.averaged}, "%K",
                     wholeValueText(lastValue(study.percentK)));
    noteStudyDrawn(state, id, StudyParameters::of({{*periods, *slowing, *averaged}}), state.colour(ColourItem::firstTechColor));
    clearRow(machine, 2);
}

}  // namespace vsl::chart
