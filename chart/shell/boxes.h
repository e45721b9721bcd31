// The title box, the help box and the go-elsewhere menu around the setup screen.
#pragma once

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

Screen titleScreen(Machine& machine, VistrelState& state);
Screen helpScreen(Machine& machine, VistrelState& state);
Screen elsewhereMenu(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
