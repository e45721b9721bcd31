// The texts and places of the study labels that are written by the study screens with a
// drawing of their own: momentum's scale, on-balance volume's range, the volume pane's
// grid labels, the averages' readout.
#pragma once

#include <string>
#include <string_view>

#include "chart/studies/momentum.h"
#include "chart/studies/on_balance_volume.h"
#include "chart/studies/study_scale.h"
#include "shared/services/graphics_types.h"

namespace vsl::chart {

// Momentum's scale labels: INT(lowest) and INT(highest) in the number text form.
std::string momentumLowLabel(const Momentum& study);
std::string momentumHighLabel(const Momentum& study);

// The world y, in the pane's label frame, of the "0" label of a pane scaled from bottom
// to top: 350 - INT(top / (top - bottom) x 94) in the single pane (kStudyPane), from the
// bottom edge and over the height of any other.
float zeroLabelY(PaneScale scale, Viewport pane);

// Row 2 after drawing: "On Balance Volume Range = ", the highest total, "to ", the lowest
// and ".", each number as printed on the text screen (with its trailing blank).
std::string onBalanceRangeText(const OnBalanceVolume& study);

// World y, in the pane's wide label frame, of the label of a grid line at height y of a
// pane whose scale runs from 0 to `scaleTop`: 255 + y / scaleTop x 94, rounded, in the
// single pane; 2 rows over the top edge's world y and over its height in any other.
float paneLabelY(float y, float scaleTop, Viewport pane);

// The label of a pane grid line (volume, open interest), short enough to fit before the
// screen's right-hand edge: INT(y) of up to six digits as its number text without the
// leading blank; larger values with a suffix K, M or B and at most three significant
// digits (18.2M, 1.5B, 910M); values from 999.5 billion on as their number text.
std::string paneLabelText(float y);

// The readout value: INT(B x 100) / 100, cut (not rounded) to hundredths, in single
// precision.
float readoutValue(float average);

// label + " Avg = " + the number text of the readout value ("E3 Avg =  32.14").
std::string averageReadout(std::string_view label, float average);

}  // namespace vsl::chart
