#include <string>

#include "chart/display/graphic_text.h"
#include "chart/studies/momentum.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_frames.h"
#include "chart/study_screens/study_labels.h"
#include "chart/study_screens/study_screens.h"
#include "shared/number_text.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

bool drawMomentum(Machine& machine, VistrelState& state, const DrawnStudy& chosen, const StudyResult& result) {
    const auto& study = std::get<Momentum>(result);
    clearStudyPane(machine);
    machine.selectFrame(studyPlotFrame(study.scale.bottom, study.scale.top));
    for (int x = 20; x <= 560; x += 20) machine.setPoint(static_cast<float>(x), 0, 15);
    drawStudyLine(machine, state, study.line, state.colour(ColourItem::firstTechColor));
    storeStudyLine(state, study.line);

    machine.selectFrame(studyLabelFrame());
    const int labels = state.colour(ColourItem::gridLinesPrices);
    drawGraphicText(machine, momentumLowLabel(study), 2, 260, labels);
    drawGraphicText(machine, momentumHighLabel(study), 2, 340, labels);
    drawGraphicText(machine, "0", 9, zeroLabelY(study.scale), labels);
    drawGraphicText(machine, "M", 608, 285, labels);
    drawGraphicText(machine, "O", 608, 295, labels);
    drawGraphicText(machine, "M", 608, 305, labels);
    drawGraphicText(machine, numberText(chosen.parameters.at(0)), 599, 325, labels);
    clearRow(machine, 2);
    return true;
}

}  // namespace vsl::chart
