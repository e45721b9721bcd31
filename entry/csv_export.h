// F9 on the main screen: a price file of the data path written beside it as TICKER.CSV.
#pragma once

#include "entry/lodemar_state.h"
#include "entry/screen.h"
#include "shared/services/machine.h"

namespace vsl::entry {

Screen exportCsv(Machine& machine, LodemarState& state);

}  // namespace vsl::entry
