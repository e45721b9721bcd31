// The title box, the help box and the go-elsewhere menu around the setup screen.
#pragma once

#include "chart/shell/screen.h"
#include "chart/shell/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

Screen TitleScreen(Machine& machine, VistrelState& state);
Screen HelpScreen(Machine& machine, VistrelState& state);
Screen ElsewhereMenu(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
