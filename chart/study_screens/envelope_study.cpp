/*
 * Draws an average of the closes with a band a given percentage above and below it, over the price
 * bars instead of in a study pane. Both prompts and the percentage check come before any drawing,
 * so leaving early keeps the chart as it was. The average is the line stored in the study values.
 */
#include "chart/display/chart_frames.h"
#include "chart/studies/envelope.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screens.h"
#include "shared/number_text.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

void runEnvelope(Machine& machine, VistrelState& state) {
    constexpr StudyId id = StudyId::Envelope;
    showStudyTitle(machine, "Envelope");
    const auto period = askStudyParameter(machine, state, id, 0, "Periods? -");
    if (!period) return;
    const auto percent = askStudyParameter(machine, state, id, 1, "Percent? -", 6);
    if (!percent) return;
    // Exactly 100 passes, with the lower band at 0.
    if (*percent > 100) {  // the lower band would fall below 0
        clearRow(machine, 2);
        return;
    }
    showPleaseWait(machine);
    const Envelope study = envelope(pricesOf(loadedDays(state), PriceKind::Close), static_cast<int>(*period), *percent);
    selectPriceFrame(machine, state.chartScale);
    const int bands = state.colour(ColourItem::firstTechColor);
    drawDefinedLine(machine, state, study.upper, bands);
    drawDefinedLine(machine, state, study.lower, bands);
    drawDefinedLine(machine, state, study.average, state.colour(ColourItem::secondTechColor));
    storeDefinedLine(state, study.average);
    noteStudyDrawn(state, id, StudyParameters::of({{*period, *percent}}), bands);
    // Row 2 is emptied first because the final band values are printed there and stay after the
    // return.
    clearRow(machine, 2);
    printAt(machine, 2, 1,
            "Final Band Values: Upper=" + printedNumber(lastValue(study.upper)) + "   Lower=" +
                printedNumber(lastValue(study.lower)));
}

}  // namespace vsl::chart
