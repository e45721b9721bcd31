// The setup screen: five fields under a highlighted bar, a small line editor, and the
// function keys to help, elsewhere, the directory, the studies' history, daily/weekly and
// the chart.
#pragma once

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// Draws the screen, rewrites the settings file and edits until a key leaves it.
Screen setupScreen(Machine& machine, VistrelState& state);

// What F6 turns a chart mode into: daily, weekly, monthly and round again; any other number
// a settings file held becomes daily.
ChartMode nextChartMode(ChartMode mode);

// The line tools' colour on a new chart: 1, or 2 where the chart background is 1.
int setupLineColour(const VistrelState& state);

// The daily/weekly/monthly line at row 18, column 7, in the menu colours.
void showChartModeLine(Machine& machine, const VistrelState& state);

// The line of F5's choice, where studies start, at row 17, column 7, in the menu colours.
void showStudyHistoryLine(Machine& machine, const VistrelState& state);

}  // namespace vsl::chart
