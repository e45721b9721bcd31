// Which screen runs each study: one entry per StudyId, checked when compiled against the
// study table, so a study that computes has a screen and a menu-only entry has none.
#pragma once

#include "chart/core/vistrel_state.h"
#include "chart/studies/study_table.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// A study run from its menu: its prompts on rows 1 and 2, the computation, the drawing and
// the values left for the data cursor. The menu has made the study values anew.
using StudyScreen = void (*)(Machine& machine, VistrelState& state);

// The screen of a study; nullptr for a menu entry that computes nothing.
StudyScreen studyScreen(StudyId id);

}  // namespace vsl::chart
