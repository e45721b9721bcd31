#include <string>

#include "chart/core/line_entry_field.h"
#include "chart/display/graphic_text.h"
#include "chart/studies/momentum.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_frames.h"
#include "chart/study_screens/study_screens.h"
#include "shared/number_text.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

void runMomentum(Machine& machine, VistrelState& state) {
    clearRow(machine, 1);
    clearRow(machine, 2);
    printAt(machine, 1, 1, "Momentum Calculation");
    printAt(machine, 2, 1, "How many periods in calculation? -");
    std::string typed;
    if (lineEntryField(machine, 2, 36, 4, typed).escaped) {
        clearRow(machine, 2, 74);
        return;
    }
    const auto period = momentumPeriod(typed, state.dayCount());
    if (!period) {
        clearRow(machine, 2, 78);
        return;
    }
    printAt(machine, 2, 1, "... Please Wait ...                         ");
    const Momentum study = momentum(pricesOf(loadedDays(state), PriceKind::Close), *period);

    clearStudyPane(machine);
    machine.selectFrame(studyPlotFrame(study.scale.bottom, study.scale.top));
    for (int x = 20; x <= 560; x += 20) machine.setPoint(static_cast<float>(x), 0, 15);
    drawStudyLine(machine, state, study.line, state.colour(ColourItem::firstTechColor));
    storeStudyLine(state, study.line);

    machine.selectFrame(studyLabelFrame());
    const int labels = state.colour(ColourItem::gridLinesPrices);
    drawGraphicText(machine, momentumLowLabel(study), 2, 260, labels);
    drawGraphicText(machine, momentumHighLabel(study), 2, 340, labels);
    drawGraphicText(machine, "0", 9, study.zeroLabelY, labels);
    drawGraphicText(machine, "M", 608, 285, labels);
    drawGraphicText(machine, "O", 608, 295, labels);
    drawGraphicText(machine, "M", 608, 305, labels);
    drawGraphicText(machine, numberText(*period), 599, 325, labels);
    noteStudyDrawn(state, StudyId::Momentum, StudyParameters::of({{*period}}), state.colour(ColourItem::firstTechColor));
    clearRow(machine, 2);
}

}  // namespace vsl::chart
