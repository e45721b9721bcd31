/*
 * Draws a computed momentum result in its study pane and stores its values; the period comes along
 * in the chosen study's parameters. The plot frame serves the dotted zero level and the line, the
 * label frame the text that follows, so the two parts cannot be mixed.
 */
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
    const Viewport pane = studyPane(state.chartScale, chosen.pane);
    clearStudyPane(machine, pane);
    machine.selectFrame(studyPlotFrame(pane, study.scale.bottom, study.scale.top));
    // Twenty-eight points, x = 20 to 560, at level 0 of the plot frame, set before the line so
    // that the line lies on top.
    for (int x = 20; x <= 560; x += 20) machine.setPoint(static_cast<float>(x), 0, 15);
    drawStudyLine(machine, state, study.line, state.colour(ColourItem::firstTechColor));
    storeStudyLine(state, study.line);

    machine.selectFrame(studyLabelFrame(pane));
    const int labels = state.colour(ColourItem::gridLinesPrices);
    drawGraphicText(machine, momentumLowLabel(study), 2, abovePaneBottom(pane, 7), labels);
    drawGraphicText(machine, momentumHighLabel(study), 2, belowPaneTop(pane, 7), labels);
    drawGraphicText(machine, "0", 9, zeroLabelY(study.scale, pane), labels);
    // The word and the period stand up the right-hand edge under the high label; a pane
    // too short for them (one of several) has the word alone, across, in its middle.
    constexpr int kHighestSideLabel = 72;
    // The stacked letters need y2 - y1 to be at least 88. At 61 the test gives 45, and the single
    // word goes (61 + 7) / 2 = 34 rows above the bottom edge.
    if (pane.y2 - pane.y1 - 16 >= kHighestSideLabel) {
        drawGraphicText(machine, "M", 608, abovePaneBottom(pane, 32), labels);
        drawGraphicText(machine, "O", 608, abovePaneBottom(pane, 42), labels);
        drawGraphicText(machine, "M", 608, abovePaneBottom(pane, 52), labels);
        drawGraphicText(machine, numberText(chosen.parameters.at(0)), 599, abovePaneBottom(pane, kHighestSideLabel),
                        labels);
    } else {
        drawGraphicText(machine, "MOM", 595, abovePaneBottom(pane, (pane.y2 - pane.y1 + 7) / 2), labels);
    }
    clearRow(machine, 2);
    return true;
}

}  // namespace vsl::chart
