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
void runMovingAverage(Machine& machine, VistrelState& state, StudyId id);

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

// The spread of the closes against a second ticker's, in the study pane.
void runSpread(Machine& machine, VistrelState& state);

// Candlesticks in place of the price bars.
void runCandles(Machine& machine, VistrelState& state);

// Point and figure columns over the cleared price pane.
void runPointAndFigure(Machine& machine, VistrelState& state);

// The price oscillator as bars from the zero line in the study pane.
void runPriceOscillator(Machine& machine, VistrelState& state);

// +DI, -DI and ADX in the study pane, 0 to 100.
void runDirectionalMovement(Machine& machine, VistrelState& state);

// MACD, its signal line and the histogram of their difference in the study pane.
void runConvergenceDivergence(Machine& machine, VistrelState& state);

// The accumulation/distribution line in the study pane; a message when there is no volume.
void runAccumulationDistribution(Machine& machine, VistrelState& state);

// The commodity channel index in the study pane.
void runCommodityChannel(Machine& machine, VistrelState& state);

// Williams %R in the study pane, -100 to 0.
void runWilliamsPercentR(Machine& machine, VistrelState& state);

// The envelope over the price bars; the final band values on row 2.
void runEnvelope(Machine& machine, VistrelState& state);

// Slow stochastics %K and %D in the study pane, 0 to 100.
void runStochastic(Machine& machine, VistrelState& state);

// Historical volatility in the study pane, in per cent a year.
void runVolatility(Machine& machine, VistrelState& state);

// "Sup/Res" from the command loop: the histogram of closes behind the chart.
void runSupportResistance(Machine& machine, VistrelState& state);

}  // namespace vsl::chart
