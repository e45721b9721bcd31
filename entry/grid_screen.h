// The data grid: opens the ticker's price file (creating it when the user agrees), shows
// it one calendar week per page and edits it until Esc (saving what changed) or F10.
#pragma once

#include "entry/lodemar_state.h"
#include "entry/screen.h"
#include "shared/services/machine.h"

namespace vsl::entry {

// Every way out of the grid leads to the return to the main screen.
Screen openGrid(Machine& machine, LodemarState& state);

}  // namespace vsl::entry
