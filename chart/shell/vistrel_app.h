// The chart program from start to end: start-up and the loop that dispatches screens.
#pragma once

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "chart/shell/chart_batch.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// Fills configDir, the colours, the setup values and chartMode from the program
// directory's files (writing defaults where they are missing or unreadable), and puts
// the screen into 80-column colour text mode.
void readSettingsAndColours(Machine& machine, VistrelState& state);
// The text screen, cleared, as the setup screen starts from.
void clearToTextScreen(Machine& machine);

// Runs one screen; returns the one it hands control to.
Screen runScreen(Screen screen, Machine& machine, VistrelState& state);

// Runs the chart program until it ends or is replaced by the data entry program; the
// files of `batch` are charted first, in place of the title box.
void runVistrel(Machine& machine, const ChartBatch& batch = {});

}  // namespace vsl::chart
