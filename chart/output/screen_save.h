// The screen save ("BSave" on the chart screen, Alt+B in the study menus): the whole
// screen, with the title line, written as the four picture files of a name the user
// types (the ticker when nothing is typed).
#pragma once

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// Asks for the name on row 1 and writes configDir + name + "1.pic" to "4.pic",
// replacing earlier files of that name. Esc at the prompt writes nothing. A name that
// could reach outside the program directory is refused and asked for again. When a file
// cannot be written, row 2 says so and none of the four files of that name is left.
void saveScreen(Machine& machine, VistrelState& state);

// Where the chart program goes on after a screen save, by screenSaveBack.
Screen screenSaveReturn(const VistrelState& state);

}  // namespace vsl::chart
