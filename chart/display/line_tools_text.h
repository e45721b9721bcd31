// The two text rows the line tools talk on: row 1 for the menu and the questions, row 2
// for instructions. Suggested answers are shown in red.
#pragma once

#include <string>
#include <string_view>

#include "shared/services/machine.h"

namespace vsl::chart {

struct VistrelState;

inline constexpr int kSuggestionColour = 4;

void showText(Machine& machine, int row, int column, std::string_view text);
// The text in red at the cursor, then the menu colour again.
void printSuggestion(Machine& machine, const VistrelState& state, std::string_view text);
// The text with blanks added up to `width` characters.
std::string paddedTo(std::string_view text, std::size_t width);

}  // namespace vsl::chart
