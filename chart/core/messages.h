// The framed text box and the three waits every chart screen uses.
#pragma once

#include <string>
#include <vector>

#include "shared/services/machine.h"

namespace vsl::chart {

// How the lines of a text box stand: as one left-aligned block centred as a whole, or
// each centred on its own.
enum class BoxLines { Block, EachCentred };

// Lines 1..n of `lines` in a double-line box, in the current text colours. Entries 0..n
// are emptied afterwards, ready for the next box.
void showTextBox(Machine& machine, int n, std::vector<std::string>& lines, BoxLines alignment = BoxLines::Block);

// The next key, letters upper-cased; waits as long as needed.
Key waitForKey(Machine& machine);

// Returns at a key (consumed and dropped) or when the seconds have passed.
void waitKeyOrTimeout(Machine& machine, double seconds);

// Three seconds; keys pressed meanwhile stay in the buffer.
void pauseThreeSeconds(Machine& machine);

}  // namespace vsl::chart
