// The studies with a screen of their own (study_screen_table.cpp pairs them with their
// rows): the ones that ask in their own way and the ones with a drawing of their own. Each
// ask shows its prompts on rows 1 and 2 and gives the study as chosen, or nothing after
// Esc or a refused value; each drawing draws a computed result in its own frames and
// leaves its values for the data cursor, false when there was nothing to draw.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/core/drawn_study.h"
#include "chart/core/vistrel_state.h"
#include "chart/studies/moving_averages.h"
#include "chart/studies/study_table.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// Simple, exponential or displaced moving average over the price bars, in the next
// average colour, with its label on row 2 and its readout in the price pane.
std::optional<DrawnStudy> askMovingAverage(Machine& machine, VistrelState& state, const StudyEntry& entry);
bool drawMovingAverage(Machine& machine, VistrelState& state, const DrawnStudy& study, const StudyResult& result);

// The volume-weighted average in the current average colour, with its readout.
std::optional<DrawnStudy> askVolumeWeightedAverage(Machine& machine, VistrelState& state, const StudyEntry& entry);
bool drawVolumeWeightedAverage(Machine& machine, VistrelState& state, const DrawnStudy& study,
                               const StudyResult& result);

// The parabolic stop's defaults question and three prompts (its drawing is the table's).
std::optional<DrawnStudy> askParabolicFactors(Machine& machine, VistrelState& state, const StudyEntry& entry);

// On-balance volume in the study pane; a key pressed meanwhile overlays it on the pane.
std::optional<DrawnStudy> askOnBalanceVolume(Machine& machine, VistrelState& state, const StudyEntry& entry);
bool drawOnBalanceVolume(Machine& machine, VistrelState& state, const DrawnStudy& study, const StudyResult& result);

// Momentum in the study pane, scaled between its extremes, "MOM" and the period at its side.
bool drawMomentum(Machine& machine, VistrelState& state, const DrawnStudy& study, const StudyResult& result);

// The spread's second ticker, checked, and the choice of difference or ratio.
std::optional<DrawnStudy> askSpread(Machine& machine, VistrelState& state, const StudyEntry& entry);

// The second ticker's days, from the file found as the chart's own is (same data path and
// extension), folded into the chart's bars; nothing (after the refusal is shown on row 2,
// unless told not to) when the name is no plain ticker, there is no such file or it
// cannot be read.
std::optional<std::vector<PriceRecord>> otherSeries(Machine& machine, const VistrelState& state,
                                                    const std::string& ticker, bool showRefusal = true);

// Candlesticks in place of the price bars.
bool drawCandles(Machine& machine, VistrelState& state, const DrawnStudy& study, const StudyResult& result);

// Point and figure columns over the cleared price pane, with the box offered from the
// chart's price range.
std::optional<DrawnStudy> askPointAndFigure(Machine& machine, VistrelState& state, const StudyEntry& entry);
bool drawPointAndFigure(Machine& machine, VistrelState& state, const DrawnStudy& study, const StudyResult& result);

// "Sup/Res" from the command loop: the histogram of closes behind the chart.
std::optional<DrawnStudy> askSupportResistance(Machine& machine, VistrelState& state, const StudyEntry& entry);
bool drawSupportResistance(Machine& machine, VistrelState& state, const DrawnStudy& study, const StudyResult& result);

}  // namespace vsl::chart
