#include "chart/shell/load_stage.h"

#include "chart/loading/load_series.h"
#include "chart/shell/command_loop.h"

namespace vsl::chart {

Screen LoadStage(Machine& machine, VistrelState& state) { return LoadSeries(machine, state); }

Screen runChartScreen(Screen entry, Machine& machine, VistrelState& state) {
    switch (entry) {
        case Screen::FullBuild: return FullBuild(machine, state);
        case Screen::PartialBuild: return PartialBuild(machine, state);
        case Screen::LoopTop: return LoopTop(machine, state);
        case Screen::KeyWait: return KeyWait(machine, state);
        case Screen::LeaveChart: return LeaveChart(machine, state);
        // The study menus and the line tools come with their own screens; until then a
        // return to them lands in the command loop.
        case Screen::StudyMenu1:
        case Screen::StudyMenu2:
        case Screen::LineTools: return Screen::LoopTop;
        default: return Screen::SetupReentry;
    }
}

}  // namespace vsl::chart
