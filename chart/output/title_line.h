// The title line a printed or saved screen carries on text row 1.
#pragma once

#include "shared/services/machine.h"

namespace vsl::chart {

// Colour 15; row 1 wiped; "Vistrel Screen Print" at column 10 and, at column 50, the
// date (mm-dd-yyyy), two blanks and the time (hh:mm:ss) of this moment.
void printTitleLine(Machine& machine);

}  // namespace vsl::chart
