#include "chart/studies/cci.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

void runCommodityChannel(Machine& machine, VistrelState& state) {
    showStudyTitle(machine, "Commodity Channel Index");
    const auto period = askStudyParameter(machine, state, StudyId::CommodityChannel, 0, "Periods? -");
    if (!period) return;
    showPleaseWait(machine);
    const int n = static_cast<int>(*period);
    const DayValues line = commodityChannelIndex(loadedDays(state), n);
    const PaneScale scale = valueRange({line});
    openStudyPane(machine, scale);
    const int grid = state.colour(ColourItem::gridLinesPrices);
    for (float level : {100.0f, -100.0f})
        if (scale.bottom <= level && level <= scale.top) drawDottedLevel(machine, level, grid);
    drawZeroLevel(machine, state, scale);
    drawDefinedLine(machine, state, line, state.colour(ColourItem::firstTechColor));
    storeDefinedLine(state, line);
    drawScaledPaneLabels(machine, state, scale);
    for (float level : {100.0f, -100.0f})
        if (scale.bottom <= level && level <= scale.top) drawLevelLabels(machine, state, scale, {level});
    drawStudyCaption(machine, state, {n}, "CCI", shortValueText(lastValue(line)));
    clearRow(machine, 2);
}

}  // namespace vsl::chart
