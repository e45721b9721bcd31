// PgDn and PgUp at the chart command loop: the chart of the next or the previous price file
// of the data folder, with the same range request and bar period.
#pragma once

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "chart/loading/folder_flip.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The files are those the directory listing shows for the setup's path and extension, in
// its order. A file that cannot be charted is named with its reason on row 2 for two
// seconds and passed over. At the end of the folder: a beep, and the chart stays (key
// wait). Otherwise the ticker becomes the setup's, the settings are saved as F10 saves
// them, the old chart's studies, lines and cursor state are forgotten as on any new chart,
// and the full build follows.
Screen flipChart(Machine& machine, VistrelState& state, FlipDirection direction);

}  // namespace vsl::chart
