// F7 on the main screen: delete a price file of the data path, typed by name.
#pragma once

#include <string_view>

#include "entry/lodemar_state.h"
#include "entry/screen.h"
#include "shared/host_path.h"
#include "shared/services/machine.h"

namespace vsl::entry {

Screen killFile(Machine& machine, LodemarState& state);

enum class KillOutcome { Deleted, NotAName, NotFound, SeveralByCase, Failed, LinkOutside };

// Deletes the one file `name` of the data path (deleteOneFile). Only a plain name,
// without wildcards, is taken, so nothing outside the data path can be reached.
KillOutcome deleteDataFile(const PathContext& context, std::string_view dataPath, std::string_view name);

}  // namespace vsl::entry
