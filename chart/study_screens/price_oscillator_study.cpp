/*
 * Asks for two averaging periods, computes an oscillator from the closes of the loaded days and
 * draws it as bars about a zero level in a study pane. Both questions and the check of their order
 * come first, so leaving early changes no pane and stores no values. The range of the computed
 * values then sets one scale, which the pane, the zero level and the labels share.
 */
#include "chart/studies/price_oscillator.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_prompts.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

void runPriceOscillator(Machine& machine, VistrelState& state) {
    constexpr StudyId id = StudyId::Oscillator;
    showStudyTitle(machine, "Price Oscillator");
    const auto shorter = askStudyParameter(machine, state, id, 0, "Short period? -");
    if (!shorter) return;
    const auto longer = askStudyParameter(machine, state, id, 1, "Long period? -");
    if (!longer) return;
    // Equal periods are refused as well: 10 and 10 stops here, 10 and 20 goes on.
    if (*shorter >= *longer) {  // a short average not shorter than the long one is no oscillator
        clearRow(machine, 2);
        return;
    }
    showPleaseWait(machine);
    const int shortCount = static_cast<int>(*shorter), longCount = static_cast<int>(*longer);
    const DayValues line = priceOscillator(pricesOf(loadedDays(state), PriceKind::Close), shortCount, longCount);
    const PaneScale scale = valueRange({line});
    openStudyPane(machine, scale);
    drawZeroLevel(machine, state, scale);
    drawValueBars(machine, state, line, state.colour(ColourItem::firstTechColor),
                  state.colour(ColourItem::secondTechColor));
    storeDefinedLine(state, line);
    drawScaledPaneLabels(machine, state, scale);
    drawStudyCaption(machine, state, {shortCount, longCount}, "Osc", shortValueText(lastValue(line)));
    noteStudyDrawn(state, id, StudyParameters::of({{*shorter, *longer}}), state.colour(ColourItem::firstTechColor));
    clearRow(machine, 2);
}

}  // namespace vsl::chart
