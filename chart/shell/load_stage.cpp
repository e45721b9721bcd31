#include "chart/shell/load_stage.h"

#include "chart/shell/setup_screen.h"

namespace vsl::chart {

// Until the chart screens exist, F10 saves the settings and shows the setup screen again.
Screen LoadStage(Machine& machine, VistrelState& state) {
    SaveSettings(machine, state);
    return Screen::SetupReentry;
}

Screen runChartScreen(Screen, Machine&, VistrelState&) { return Screen::SetupFull; }

}  // namespace vsl::chart
