// F2 on the main screen: the date, the data path and the extension edited in the setup
// panel. The date set here is the programs' date (new files, the chart program's
// titles), never the host computer's clock.
#pragma once

#include "entry/lodemar_state.h"
#include "entry/screen.h"
#include "shared/services/machine.h"

namespace vsl::entry {

Screen setupChange(Machine& machine, LodemarState& state);

}  // namespace vsl::entry
