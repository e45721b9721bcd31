// Text on the chart screen's two prompt rows, as the studies write it.
#pragma once

#include <string>
#include <string_view>

#include "shared/services/machine.h"

namespace vsl::chart {

inline void printAt(Machine& machine, int row, int column, std::string_view text) {
    machine.locate(row, column);
    machine.print(text);
}

// Blanks over the first `width` columns of a row (79 is the blank line).
inline void clearRow(Machine& machine, int row, int width = 79) {
    printAt(machine, row, 1, std::string(static_cast<std::size_t>(width), ' '));
}

}  // namespace vsl::chart
