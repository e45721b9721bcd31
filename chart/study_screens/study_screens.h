// The studies as the study menus run them: each asks for its parameters on rows 1 and 2,
// computes, draws in its pane and leaves its values for the data cursor. Esc at a prompt
// or a refused value draws nothing. The menu has reset the study values and, where the
// study needs it, selected the price frame and cleared row 2.
#pragma once

#include "chart/core/screen.h"
#include "chart/core/vistrel_state.h"
#include "chart/studies/moving_averages.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// Simple, exponential or displaced moving average over the price bars, in the next
// average colour, with its label on row 2 and its readout in the price pane.
void runMovingAverage(Machine& machine, VistrelState& state, AverageKind kind);

// The volume-weighted average in the current average colour (the menu advances it after).
void drawVolumeWeightedAverage(Machine& machine, VistrelState& state);

// On-balance volume in the study pane; a key pressed meanwhile overlays it on the pane.
void drawOnBalanceVolume(Machine& machine, VistrelState& state);

// The parabolic stop over the price bars, with its defaults question and three prompts.
void runParabolicStudy(Machine& machine, VistrelState& state);

// Relative strength in the study pane, with its reference levels and caption.
void runRelativeStrength(Machine& machine, VistrelState& state);

// Momentum in the study pane, scaled between its extremes.
void runMomentum(Machine& machine, VistrelState& state);

// The two Bollinger bands over the price bars; the final values on row 2.
void runBollingerBands(Machine& machine, VistrelState& state);

// "Sup/Res" from the command loop: the histogram of closes behind the chart.
void runSupportResistance(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
