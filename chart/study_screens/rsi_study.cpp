/*
 * Asks for a number of periods, computes the relative strength index of the closes and draws it as
 * a line over dotted levels in a study pane. Drawing calls land in whichever frame was selected
 * last, so the dots and the line must come before the switch to the label frame, and the labels
 * and caption after it. The line's values and the chosen period are also kept in the state.
 */
#include <string>

#include "chart/core/line_entry_field.h"
#include "chart/display/graphic_text.h"
#include "chart/studies/rsi.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_frames.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

void runRelativeStrength(Machine& machine, VistrelState& state) {
    clearRow(machine, 1);
    clearRow(machine, 2);
    printAt(machine, 1, 1, "Relative Strength Calculation -");
    printAt(machine, 2, 1, "Enter the number of periods -");
    std::string typed;
    if (lineEntryField(machine, 2, 31, 4, typed).escaped) {
        clearRow(machine, 2);
        return;
    }
    const auto period = relativeStrengthPeriod(typed, state.dayCount());
    if (!period) {
        clearRow(machine, 2);
        return;
    }
    clearRow(machine, 2);
    printAt(machine, 2, 1, "... Please Wait ...");

    clearStudyPane(machine);
    machine.selectFrame(studyPlotFrame(-2, 102));
    const int grid = state.colour(ColourItem::gridLinesPrices);
    // x takes 1, 26, 51 and so on up to 626, as the next step, 651, passes 648.
    for (int x = 1; x <= 648; x += 25) {
        machine.setPoint(static_cast<float>(x), 75, grid);
        machine.setPoint(static_cast<float>(x), 50, grid);
        machine.setPoint(static_cast<float>(x), 25, grid);
    }
    const StudyLine line = relativeStrengthIndex(pricesOf(loadedDays(state), PriceKind::Close), *period);
    const int colour = state.colour(ColourItem::firstTechColor);
    drawStudyLine(machine, state, line, colour);
    storeStudyLine(state, line);
    noteStudyDrawn(state, StudyId::RelativeStrength, StudyParameters::of({{static_cast<float>(*period)}}), colour);

    machine.selectFrame(studyLabelFrame());
    struct Level {
        const char* text;
        float value;
    };
    // The label frame counts pixel rows, not index values, so relativeStrengthLabelY converts each
    // level first.
    for (const Level level : {Level{"75", 75}, Level{"50", 50}, Level{"25", 25}})
        drawGraphicText(machine, level.text, 608, relativeStrengthLabelY(level.value), grid);
    drawGraphicText(machine, relativeStrengthCaption(*period, line.last()), 2, 340, colour);
    clearRow(machine, 2);
}

}  // namespace vsl::chart
