// The framed text box and the three waits every chart screen uses.
#pragma once

#include <string>
#include <vector>

#include "shared/services/machine.h"

namespace vsl::chart {

// Lines 1..n of `lines` in a double-line box, in the current text colours. Entry 0 "C"
// centres every line on its own; anything else shows them as one left-aligned block,
// centred as a block. Entries 0..n are emptied afterwards, ready for the next box.
void ShowTextBox(Machine& machine, int n, std::vector<std::string>& lines);

// The next key, letters upper-cased; waits as long as needed.
Key WaitForKey(Machine& machine);

// Returns at a key (consumed and dropped) or when the seconds have passed.
void WaitKeyOrTimeout(Machine& machine, double seconds);

// Three seconds; keys pressed meanwhile stay in the buffer.
void PauseThreeSeconds(Machine& machine);

}  // namespace vsl::chart
