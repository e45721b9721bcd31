// The print menu of the chart screen ("P"): the screen with a title line, form feed,
// line feed, the printer's reset, and a table of the loaded days. Every printer failure
// is reported on row 2 and the menu stays open.
#pragma once

#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// Runs the menu until Esc; the caller goes on at its loop top.
void openPrintMenu(Machine& machine, VistrelState& state);

// The title line, then the whole screen dumped to the printer. False: the printer failed.
bool printScreen(Machine& machine);

// The heading and the days from the last to the first, the date of each shown on row 2
// as it goes; Esc stops after the current line. False: the printer failed (the lines
// before the failure stay printed).
bool printDataListing(Machine& machine, const VistrelState& state);

}  // namespace vsl::chart
