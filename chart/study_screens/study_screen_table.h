// The studies with a screen of their own, each a (StudyId, StudyScreen) pair: a study asks
// as its table row says and draws as its row's outputs say unless its screen gives its own
// questions or its own drawing. A plain study has no line here.
#pragma once

#include <optional>

#include "chart/core/drawn_study.h"
#include "chart/core/vistrel_state.h"
#include "chart/studies/study_table.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// The questions of a study on rows 1 and 2: the study as chosen (its values, the colour of
// its line, its pane), with the wait shown, or nothing after Esc or a refused answer (rows
// cleared as the study leaves them). The study values have been made anew.
using StudyAsk = std::optional<DrawnStudy> (*)(Machine& machine, VistrelState& state, const StudyEntry& entry);

// A study's own drawing of its computed result, with its own frames; false when it drew
// nothing (row 2 left as the study leaves it).
using StudyDraw = bool (*)(Machine& machine, VistrelState& state, const DrawnStudy& study, const StudyResult& result);

struct StudyScreen {
    StudyAsk ask = nullptr;    // nullptr: the table row's questions
    StudyDraw draw = nullptr;  // nullptr: the table row's outputs
};

// The screen of a study: its own questions and drawing where it has them. A row whose
// outputs are drawn its own way has its drawing here, and only such a row (a test walks
// the table for it).
StudyScreen studyScreen(StudyId id);

}  // namespace vsl::chart
