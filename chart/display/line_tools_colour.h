// The colour of drawn lines, picked with "+" and "-" on row 2 while four blocks show it.
#pragma once

#include "shared/services/machine.h"

namespace vsl::chart {

// One "+" (delta 1) or "-" (delta -1) from `colour`: above 15 wraps to 1, below 1 to 15,
// so the background colour 0 is never offered.
int nextPickerColour(int colour, int delta);

// Starts from `colour`; Enter or Esc keeps the colour last shown, other keys are ignored.
// The text colour is left at the last colour shown; the caller sets its own again.
int pickLineColour(Machine& machine, int colour);

}  // namespace vsl::chart
