#include <string>

#include "chart/core/line_entry_field.h"
#include "chart/display/graphic_text.h"
#include "chart/studies/volume_weighted_average.h"
#include "chart/study_screens/study_drawing.h"
#include "chart/study_screens/study_frames.h"
#include "chart/study_screens/study_screens.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

void drawVolumeWeightedAverage(Machine& machine, VistrelState& state) {
    const int colour = static_cast<int>(state.averageColour);
    clearRow(machine, 1);
    clearRow(machine, 2);
    printAt(machine, 1, 1, "Volume Weighted Moving Average -");
    printAt(machine, 2, 1, "How many periods in study?       ");
    std::string typed;
    if (lineEntryField(machine, 2, 29, 3, typed).escaped) {
        clearRow(machine, 2);
        return;
    }
    const auto period = volumeWeightedPeriod(typed, state.dayCount());
    if (!period) {
        clearRow(machine, 2, 78);
        return;
    }
    printAt(machine, 2, 1, "... Please Wait ..." + std::string(40, ' '));

    // The price frame is the menu's.
    const StudyLine line = volumeWeightedAverage(loadedDays(state), *period);
    if (line.computed()) {
        drawStudyLine(machine, state, line, colour);
        storeStudyLine(state, line);
        StudyParameters chosen = StudyParameters::of({{static_cast<float>(*period)}});
        chosen.typed = typed;
        noteStudyDrawn(state, StudyId::VolumeWeightedAverage, std::move(chosen), colour);
        machine.selectFrame(priceReadoutFrame());
        const std::string readout = averageReadout(typed, line.last());
        drawGraphicText(machine, state.lastReadout, 6, 229, 0);
        drawGraphicText(machine, readout, 6, 229, colour);
        state.lastReadout = readout;
    }
    clearRow(machine, 2);
}

}  // namespace vsl::chart
