/*
 * Asks for the period of a volume weighted moving average and draws the finished line over the
 * price bars. The first function only gathers the choice into a DrawnStudy; the second takes that
 * study with a result already computed for it. Colour and typed label travel inside the study, so
 * the drawing does not depend on the average colour current by then.
 */
#include <string>

#include "chart/core/line_entry_field.h"
#include "chart/display/chart_frames.h"
#include "chart/display/graphic_text.h"
#include "chart/studies/moving_averages.h"
#include "chart/studies/study_parameters.h"
#include "chart/study_screens/average_colour.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_frames.h"
#include "chart/study_screens/study_labels.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

std::optional<DrawnStudy> askVolumeWeightedAverage(Machine& machine, VistrelState& state, const StudyEntry& entry) {
    // Drawn in the average colour of now; the next average takes the one after it, even
    // when this one is abandoned.
    const int colour = static_cast<int>(state.averageColour);
    state.averageColour = nextAverageColour(state.averageColour);
    clearRow(machine, 1);
    clearRow(machine, 2);
    printAt(machine, 1, 1, "Volume Weighted Moving Average -");
    printAt(machine, 2, 1, "How many periods in study?       ");
    std::string typed;
    if (lineEntryField(machine, 2, 29, 3, typed).escaped) {
        clearRow(machine, 2);
        return std::nullopt;
    }
    const auto period = readStudyParameter(entry.id, 0, typed, studyDayLimit(machine, state));
    if (!period) {
        clearRow(machine, 2, 78);
        return std::nullopt;
    }
    // The text and its 40 spaces cover 59 columns, enough to wipe the question and the three typed
    // characters.
    printAt(machine, 2, 1, "... Please Wait ..." + std::string(40, ' '));
    DrawnStudy study = drawnStudyOf(state, entry.id);
    study.parameters = StudyParameters::of({{*period}});
    // The readout shows the period as the user typed it, so the text is kept beside the number
    // read from it.
    study.parameters.label = typed;
    study.colour = colour;
    return study;
}

bool drawVolumeWeightedAverage(Machine& machine, VistrelState& state, const DrawnStudy& study,
                               const StudyResult& result) {
    // The result must hold a StudyLine; std::get throws on any other kind.
    const auto& line = std::get<StudyLine>(result);
    const bool drawn = line.computed();
    if (drawn) {
        selectPriceFrame(machine, state.chartScale);
        drawStudyLine(machine, state, line, study.colour);
        storeStudyLine(state, line);
        machine.selectFrame(priceReadoutFrame(state.chartScale));
        const std::string readout = averageReadout(study.parameters.label, line.last());
        // Drawing the previous readout again in colour 0 takes it off before the new one goes in
        // the same place. This works only while lastReadout matches the text on the screen, so it
        // is updated right after the new one is drawn.
        drawGraphicText(machine, state.lastReadout, 6, 229, 0);
        drawGraphicText(machine, readout, 6, 229, study.colour);
        state.lastReadout = readout;
    }
    clearRow(machine, 2);
    return drawn;
}

}  // namespace vsl::chart
