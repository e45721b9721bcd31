// The box a main-screen command asks its questions in (rows 8-12, columns 10-71), the
// refusals it shows there, and the result it leaves on the message panel until a key is
// hit. Every command that asks from the main screen looks and answers alike.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "entry/edit_field.h"
#include "entry/lodemar_state.h"
#include "entry/screen.h"
#include "shared/services/machine.h"

namespace vsl::entry {

// Draws the box with `question` on row 10 from column 15 and the field after it, `value`
// shown highlighted as the default, then edits the field (Enter keeps the default).
FieldEdit askInPromptBox(Machine& machine, const LodemarState& state, std::string_view question, int width,
                         std::string value);
// Row 10 of the box holds only `question`; the cursor is left after it.
void showInPromptBox(Machine& machine, const LodemarState& state, std::string_view question);
// A refusal on row 10 in white on red for three seconds, before the question comes again.
void refuseInPromptBox(Machine& machine, const LodemarState& state, std::string_view message);
// Rows 8-14 from column 5 blanked: the screen under the box as the main screen drew it.
void clearPromptBox(Machine& machine, const LodemarState& state);

// A command of the main screen from start to end: every function key disarmed and the
// cursor noted; `command` asks in the box and returns the lines that tell its result
// (none when the user backed out); the box is cleared, the result stays on the message
// panel with "Hit any key to go on." until a key is hit; then the main screen's keys and
// cursor are as they were.
Screen runPromptCommand(Machine& machine, LodemarState& state,
                        const std::function<std::vector<std::string>(const PathContext&)>& command);

// The result of a write that failed: the heading, why, and that the old file stands.
std::vector<std::string> failedWriteLines(std::string heading, const std::string& error);

// The ticker a file name suggests: its name without folder and extension, upper-cased,
// the characters a ticker cannot hold left out, at most eight.
std::string tickerFromFileName(std::string_view fileName);

}  // namespace vsl::entry
