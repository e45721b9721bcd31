/*
 * Puts the saved chart picture back, resets what was drawn or computed on top of it, and returns
 * the next screen.
 */
#include "chart/display/redraw_chart.h"

#include "chart/core/messages.h"
#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "shared/services/frame_saver.h"

namespace vsl::chart {

void resetStudyValues(VistrelState& state) { state.studyValues.remake(state.dayCount()); }

Screen redrawChart(Machine& machine, VistrelState& state) {
    machine.locate(1, 1);
    machine.print(kBlankLine);
    machine.locate(2, 1);
    machine.print(kBlankLine);
    machine.locate(2, 1);
    machine.print("... Redrawing Screen ...");
    {
        FrameSaver saver(machine);
        machine.selectFrame(chartImageFrame(state.chartScale));
        // Without a saved picture nothing is put back, but the drawn lines and study values are
        // still reset.
        if (state.chartImage) machine.put(2, 46, *state.chartImage, PutMode::Replace);
    }
    state.drawnLines.clear();  // the picture holds the kept lines only
    // Blanks the message only once the picture is back.
    machine.locate(2, 1);
    machine.print(kBlankLine);
    resetStudyValues(state);
    return screenOf(state.returnMenu);
}

}  // namespace vsl::chart
