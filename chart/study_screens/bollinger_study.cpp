/*
 * Asks for a period on row 2, computes the bands from the loaded closes and draws both over the
 * price chart. Escape or an unusable period ends it before anything is drawn or noted; otherwise
 * row 2 ends up showing the final band values.
 */
#include <string>

#include "chart/core/line_entry_field.h"
#include "chart/display/chart_frames.h"
#include "chart/studies/bollinger.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_screens.h"
#include "shared/number_text.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

void runBollingerBands(Machine& machine, VistrelState& state) {
    clearRow(machine, 1);
    printAt(machine, 1, 1, "Bollinger Bands");
    printAt(machine, 2, 1, "Enter the number of periods to examine - ");
    machine.setForeground(4);
    // The prompt fills columns 1 to 41, so this lands at column 42, where the entry field opens.
    // It is screen text alone: typed starts empty and does not contain it.
    machine.print("20");  // the visible default, under the field
    machine.setForeground(state.colour(ColourItem::mainMenuText));
    std::string typed;
    if (lineEntryField(machine, 2, 42, 4, typed).escaped) {
        clearRow(machine, 2, 76);
        return;
    }
    clearRow(machine, 1);
    clearRow(machine, 2);
    printAt(machine, 2, 1, "...Please Wait... ");
    const auto period = bollingerPeriod(typed, state.dayCount());
    selectPriceFrame(machine, state.chartScale);
    if (!period) {
        clearRow(machine, 2, 78);
        return;
    }
    const BollingerBands bands = bollingerBands(pricesOf(loadedDays(state), PriceKind::Close), *period);
    const int colour = state.colour(ColourItem::firstTechColor);
    const ChartScale& scale = state.chartScale;
    // Each segment needs the day before it, so the loop starts one past the first defined day:
    // with firstDay 20 the first segment joins days 20 and 21.
    for (int day = bands.firstDay + 1; day < static_cast<int>(bands.upper.size()); ++day) {
        const auto today = static_cast<std::size_t>(day);
        machine.line(scale.barX(day - 1), bands.upper[today - 1], scale.barX(day), bands.upper[today], colour);
        machine.line(scale.barX(day - 1), bands.lower[today - 1], scale.barX(day), bands.lower[today], colour);
    }
    // The period kept is the one bollingerPeriod settled on, not the text typed.
    noteStudyDrawn(state, StudyId::BollingerBands, StudyParameters::of({{static_cast<float>(*period)}}), colour);
    printAt(machine, 2, 1,
            "Final Band Values: Upper=" + printedNumber(bands.finalUpper()) + "   Lower=" +
                printedNumber(bands.finalLower()));
}

}  // namespace vsl::chart
