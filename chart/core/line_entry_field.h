// The chart program's one field editor: a typed value on a prompt line of the chart
// screen (study periods, the "Change" prices). The caller prints the prompt first.
#pragma once

#include <string>

#include "shared/services/machine.h"

namespace vsl::chart {

struct LineEntry {
    bool escaped = false;  // left with Esc
    int directionKey = 0;  // left with a cursor key: 1 Up, 2 Down, 3 Left, 4 Right, 5 Home,
                           // 6 End, 7 PgUp, 8 PgDn; 0 for Enter, Esc and other extended keys
    bool changed = false;  // something was typed, and `text` now holds it
};

// Edits at (row, column), at most `width` characters (codes 33 to 177; no blanks).
// `text` is the value that stays when nothing is typed: Backspace on an empty buffer and
// "+" show it again. Enter, Esc or an extended key end the field; a non-empty buffer then
// replaces `text` (also after Esc: callers test `escaped` first).
LineEntry lineEntryField(Machine& machine, int row, int column, int width, std::string& text);

}  // namespace vsl::chart
