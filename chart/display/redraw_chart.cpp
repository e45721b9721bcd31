#include "chart/display/redraw_chart.h"

#include "chart/display/chart_frames.h"
#include "chart/core/vistrel_state.h"

namespace vsl::chart {

void resetStudyValues(VistrelState& state) { state.studyValues.remake(state.dayCount()); }

Screen redrawChart(Machine& machine, VistrelState& state) {
    machine.locate(1, 1);
    machine.print(state.blankLine);
    machine.locate(2, 1);
    machine.print(state.blankLine);
    machine.locate(2, 1);
    machine.print("... Redrawing Screen ...");
    machine.selectFrame(chartImageFrame());
    if (state.chartImage) machine.put(2, 46, *state.chartImage, PutMode::Replace);
    machine.locate(2, 1);
    machine.print(state.blankLine);
    resetStudyValues(state);
    switch (state.returnMenu) {
        case ReturnMenu::StudyMenu1: return Screen::StudyMenu1;
        case ReturnMenu::StudyMenu2: return Screen::StudyMenu2;
        case ReturnMenu::LineTools: return Screen::LineTools;
        case ReturnMenu::CommandLoop: break;
    }
    return Screen::LoopTop;
}

}  // namespace vsl::chart
