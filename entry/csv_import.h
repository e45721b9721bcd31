// F8 on the main screen: a CSV price history read into a price file of the data path,
// as a new file, merged into the one there or in its place.
#pragma once

#include "entry/lodemar_state.h"
#include "entry/screen.h"
#include "shared/services/machine.h"

namespace vsl::entry {

Screen importCsv(Machine& machine, LodemarState& state);

}  // namespace vsl::entry
