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
    const PaneScale scale = valueRange({line});
    openStudyPane(machine, scale);
    drawZeroLevel(machine, state, scale);
    drawDefinedLine(machine, state, line, state.colour(ColourItem::firstTechColor));
    storeDefinedLine(state, line);
    drawScaledPaneLabels(machine, state, scale);
    drawStudyCaption(machine, state, {}, "ADI", shortValueText(lastValue(line)));
    clearRow(machine, 2);
}

}  // namespace vsl::chart
