// The data entry program from start to end: start-up and the loop that dispatches screens.
#pragma once

#include "entry/lodemar_state.h"
#include "entry/screen.h"
#include "shared/services/machine.h"

namespace vsl::entry {

// The program directory, colours (ten items), help page and settings, then the screen
// in normal colours ready for the main screen.
Screen startUp(Machine& machine, LodemarState& state);

// Runs the data entry program until it ends or is replaced by the chart program.
void runLodemar(Machine& machine);

}  // namespace vsl::entry
