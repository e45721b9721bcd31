#include <cmath>

#include "chart/studies/volatility.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

// The square root of the bars in a year, which makes a bar's deviation a year's.
double yearFactor(ChartMode mode) {
    switch (mode) {
        case ChartMode::Daily: return std::sqrt(252.0);
        case ChartMode::Unset:
        case ChartMode::Weekly: return std::sqrt(52.0);
        case ChartMode::Monthly: return std::sqrt(12.0);
    }
    return std::sqrt(52.0);  // a mode number read from the settings that names none charts weekly
}

}  // namespace

void runVolatility(Machine& machine, VistrelState& state) {
    showStudyTitle(machine, "Historical Volatility");
    const auto period = askStudyParameter(machine, state, StudyId::Volatility, 0, "Periods? -");
    if (!period) return;
    showPleaseWait(machine);
    const int n = static_cast<int>(*period);
    const DayValues line = historicalVolatility(pricesOf(loadedDays(state), PriceKind::Close), n,
                                                yearFactor(state.barsMode));
    if (!anyValue(line)) {  // no window of n + 1 closes above 0
        clearRow(machine, 2);
        return;
    }
    drawScaledLinePane(machine, state, line);
    drawStudyCaption(machine, state, {n}, "Vty", shortValueText(lastValue(line)));
    noteStudyDrawn(state, StudyId::Volatility, StudyParameters::of({{*period}}), state.colour(ColourItem::firstTechColor));
    clearRow(machine, 2);
}

}  // namespace vsl::chart
