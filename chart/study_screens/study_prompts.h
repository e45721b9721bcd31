// The prompts of the studies that ask their own way: a title on row 1, each question on
// row 2 with its default in colour 4 where the field starts (Enter takes it), read with
// the line-entry field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chart/core/vistrel_state.h"
#include "chart/studies/study_table.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// Clears rows 1 and 2 and prints the title at row 1, column 1.
void showStudyTitle(Machine& machine, std::string_view title);

// Row 2 cleared, the question printed at column 1 and the default shown after it; the
// answer typed in a field of `width` from the column after the question. Nothing when the
// field is left with Esc (row 2 is then cleared); the text typed otherwise, empty when
// nothing was.
std::optional<std::string> askOnRowTwo(Machine& machine, const VistrelState& state, std::string_view question,
                                       std::string_view shownDefault, int width);

// A parameter of the table asked for on row 2, its default being the row's (shown unless
// the question says not to): the value the parameter reader gives the answer, or nothing
// after Esc or for an answer it refuses (row 2 cleared in both cases).
std::optional<float> askStudyParameter(Machine& machine, VistrelState& state, StudyId id, std::size_t index,
                                       StudyQuestion question);

// Row 2 cleared and "... Please Wait ..." printed at its start.
void showPleaseWait(Machine& machine);

}  // namespace vsl::chart
