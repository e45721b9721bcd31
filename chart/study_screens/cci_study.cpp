/*
 * Asks for a period, computes the commodity channel index of the loaded days and draws it in a
 * study pane with reference levels at 100 and -100. An abandoned prompt returns before the pane is
 * touched.
 */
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
    drawScaledLinePane(machine, state, line, {100, -100});
    drawStudyCaption(machine, state, {n}, "CCI", shortValueText(lastValue(line)));
    // Comes after the drawing, so an abandoned prompt leaves no entry.
    noteStudyDrawn(state, StudyId::CommodityChannel, StudyParameters::of({{*period}}), state.colour(ColourItem::firstTechColor));
    clearRow(machine, 2);
}

}  // namespace vsl::chart
