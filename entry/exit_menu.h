// Esc on the main screen: end the program, hand over to the chart program, or go back.
#pragma once

#include "entry/lodemar_state.h"
#include "entry/screen.h"
#include "shared/services/machine.h"

namespace vsl::entry {

// F1, F2, F3 and F7 work while the menu waits, as on the main screen, and the menu then
// waits again.
Screen exitMenu(Machine& machine, LodemarState& state);

// Replaces this program by the chart program: the program directory's copy first, then
// the one beside this executable. Returns only when neither can be started.
void startChartProgram(Machine& machine, const LodemarState& state);

}  // namespace vsl::entry
