// The settings file as the chart program keeps it, and the setup screen's function keys,
// which the load and the autoprint disarm and arm again as they pass the setup screen.
#pragma once

#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// Writes the settings file from the program state (an end of "0" is saved, and kept, as empty).
void saveSettings(Machine& machine, VistrelState& state);

// The setup screen's function keys F1, F2, F3, F6 and F10.
void setSetupKeysArmed(Machine& machine, bool armed);

}  // namespace vsl::chart
