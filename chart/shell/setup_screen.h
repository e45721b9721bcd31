// The setup screen: five fields under a highlighted bar, a small line editor, and the
// function keys to help, elsewhere, the directory, daily/weekly and the chart.
#pragma once

#include "chart/shell/screen.h"
#include "chart/shell/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

enum class SetupEntry { Full, Reentry };

// Draws the screen, rewrites the settings file and edits until a key leaves it.
Screen SetupScreen(Machine& machine, VistrelState& state, SetupEntry entry);

// Writes the settings file from the program state (an end of "0" is saved, and kept, as empty).
void SaveSettings(Machine& machine, VistrelState& state);

// The daily/weekly line at row 18, column 7, in the menu colours.
// The line tools' colour on a new chart: 1, or 2 where the chart background is 1.
int setupLineColour(const VistrelState& state);

void showChartModeLine(Machine& machine, const VistrelState& state);

// The setup screen's function keys F1, F2, F3, F6 and F10.
void setSetupKeysArmed(Machine& machine, bool armed);

}  // namespace vsl::chart
