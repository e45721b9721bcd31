/*
 * Draws the accumulation/distribution line of the loaded days in a scaled pane and captions it
 * with its last value. When the chart's largest volume is 0 it stops at a message, which stays on
 * row 2.
 */
#include "chart/studies/accumulation_distribution.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

void runAccumulationDistribution(Machine& machine, VistrelState& state) {
    showStudyTitle(machine, "Accumulation/Distribution");
    if (state.chartScale.largestVolume == 0) {
        printAt(machine, 2, 1, "Sorry no volume data was found.");
        return;
    }
    showPleaseWait(machine);
    const DayValues line = accumulationDistribution(loadedDays(state));
    drawScaledLinePane(machine, state, line);
    drawStudyCaption(machine, state, {}, "ADI", shortValueText(lastValue(line)));
    // Noted after the drawing, so the early return records nothing; the parameters are empty
    // because no period is asked for.
    noteStudyDrawn(state, StudyId::AccumulationDistribution, {}, state.colour(ColourItem::firstTechColor));
    clearRow(machine, 2);
}

}  // namespace vsl::chart
