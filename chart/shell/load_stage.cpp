#include "chart/shell/load_stage.h"

#include "chart/display/line_tools.h"
#include "chart/loading/load_series.h"
#include "chart/shell/command_loop.h"
#include "chart/studies/study_menus.h"

namespace vsl::chart {

Screen LoadStage(Machine& machine, VistrelState& state) { return LoadSeries(machine, state); }

Screen runChartScreen(Screen entry, Machine& machine, VistrelState& state) {
    switch (entry) {
        case Screen::FullBuild: return FullBuild(machine, state);
        case Screen::PartialBuild: return PartialBuild(machine, state);
        case Screen::LoopTop: return LoopTop(machine, state);
        case Screen::KeyWait: return KeyWait(machine, state);
        case Screen::LeaveChart: return LeaveChart(machine, state);
        case Screen::StudyMenu1: return showStudyMenu1(machine, state);
        case Screen::StudyMenu2: return showStudyMenu2(machine, state);
        case Screen::LineTools: return LineTools(machine, state);
        default: return Screen::SetupReentry;
    }
}

}  // namespace vsl::chart
