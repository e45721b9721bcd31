// F10 on the setup screen: the "Thinking about the data" box, the settings saved and the
// series read into the state. Success disarms the setup keys and leads to the chart's
// full build; a refusal shows its message at row 12, column 20, pauses three seconds and
// re-enters the setup screen. A missing file's empty stand-in is deleted. `refusal`, when
// given, receives the message shown (empty after a chart).

#pragma once

#include <string>

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

Screen loadStage(Machine& machine, VistrelState& state, std::string* refusal = nullptr);

}  // namespace vsl::chart
