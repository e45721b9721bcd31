// The framed text box and the three waits every chart screen uses.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shared/services/machine.h"

namespace vsl::chart {

// How the lines of a text box stand: as one left-aligned block centred as a whole, or
// each centred on its own.
enum class BoxLines { Block, EachCentred };

// The 79 blanks that wipe a text row where the cursor stands.
inline const std::string kBlankLine(79, ' ');

// The lines (at most 20) in a double-line box, in the current text colours, below one
// blank line inside the frame.
void showTextBox(Machine& machine, std::span<const std::string_view> lines, BoxLines alignment = BoxLines::Block);

// The next key, letters upper-cased; waits as long as needed.
Key waitForKey(Machine& machine);

// Returns at a key (consumed and dropped) or when the seconds have passed.
void waitKeyOrTimeout(Machine& machine, double seconds);

// Three seconds; keys pressed meanwhile stay in the buffer.
void pauseThreeSeconds(Machine& machine);

}  // namespace vsl::chart
