/*
 * Shows on-balance volume in a study pane, either cleared first or with the line laid over what is
 * there. askOnBalanceVolume has no value to ask for and just puts up the hint that a key selects
 * the overlay. drawOnBalanceVolume polls for that key once, after the result has been computed, so
 * a key pressed during the computation counts.
 */
#include "chart/display/graphic_text.h"
#include "chart/studies/on_balance_volume.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_frames.h"
#include "chart/study_screens/study_labels.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

std::optional<DrawnStudy> askOnBalanceVolume(Machine& machine, VistrelState& state, const StudyEntry& entry) {
    clearRow(machine, 1);
    printAt(machine, 1, 1, "...Please Wait...");
    printAt(machine, 1, 55, "Hit Any Key to Overlay");
    clearRow(machine, 2);
    return drawnStudyOf(state, entry.id);
}

bool drawOnBalanceVolume(Machine& machine, VistrelState& state, const DrawnStudy& chosen, const StudyResult& result) {
    const auto& study = std::get<OnBalanceVolume>(result);
    if (!study.line.computed()) return false;
    const Viewport pane = studyPane(state.chartScale, chosen.pane);

    // A key pressed before now asks for the line over whatever the pane shows.
    const bool overlay = machine.pollKey().has_value();
    int colour = state.colour(ColourItem::secondTechColor);
    if (!overlay) {
        clearStudyPane(machine, pane);
        colour = state.colour(ColourItem::firstTechColor);
    }
    // The zero level has a frame of its own, 0 to 639 across, with points at x = 1, 26 and so on
    // to 626. The line needs the plot frame, selected afterwards.
    machine.selectFrame(
        Frame::of(pane, WorldWindow{0, study.scale.bottom, 639, study.scale.top, FrameDirection::Upward}));
    for (int x = 1; x <= 648; x += 25) machine.setPoint(static_cast<float>(x), 0, 4);
    machine.selectFrame(studyPlotFrame(pane, study.scale.bottom, study.scale.top));
    drawStudyLine(machine, state, study.line, colour);
    storeStudyLine(state, study.line);

    machine.selectFrame(studyLabelFrame(pane));
    // levelLabelY puts a scale's top at pane.y2 + 3, so a zero label higher than that belongs to a
    // scale wholly below 0; both labels are then left out.
    if (zeroLabelY(study.scale, pane) <= static_cast<float>(pane.y2 + 3)) {
        const int labels = state.colour(ColourItem::gridLinesPrices);
        drawGraphicText(machine, "0", 608, zeroLabelY(study.scale, pane), labels);
        drawGraphicText(machine, "OBV", 2, belowPaneTop(pane, 7), labels);
    }
    machine.setForeground(state.colour(ColourItem::mainMenuText));
    printAt(machine, 2, 1, onBalanceRangeText(study));
    return true;
}

}  // namespace vsl::chart
