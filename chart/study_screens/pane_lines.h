// The pieces a study's outputs are drawn with: lines, bars from zero and the parabolic
// stops over the days, the study pane's scales, reference levels and caption. A day
// without a value draws nothing and leaves 0 in the study values.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "chart/core/vistrel_state.h"
#include "chart/studies/study_outputs.h"
#include "chart/studies/study_scale.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// In the current frame: a segment from each day to the next, from the series' first day
// on, where both have a value.
void drawSeriesLine(Machine& machine, const VistrelState& state, const OutputSeries& series, int colour);

// In the current frame: a bar from 0 to the value of each day that has one, in
// `aboveColour` above 0 and `belowColour` below.
void drawValueBars(Machine& machine, const VistrelState& state, std::span<const float> line, int aboveColour,
                   int belowColour);

// In the price frame: the stops of the parabolic study, a segment from the day before in
// the colour of the side held, a single point at the new stop where the side turns.
void drawStops(Machine& machine, const VistrelState& state, const OutputSeries& stops, int rising, int falling);

// The series' values from its first stored day on into the study values; days without
// one keep 0.
void storeSeries(VistrelState& state, const OutputSeries& series);
void storeDefinedLine(VistrelState& state, std::span<const float> line);

// The lowest and highest value of the series, opened up when they are equal (or there is
// none).
PaneScale valueRange(std::span<const OutputSeries> series);

// The pane's clearing area cleared and the plot frame selected with the scale.
void openStudyPane(Machine& machine, Viewport pane, PaneScale scale);

// A dotted line at `level` of the plot frame: a point at x = 1, 26, 51, ... up to 648.
void drawDottedLevel(Machine& machine, float level, int colour);

// The world y, in the pane's label frame, of a level's label: 350 - INT((top - level) x
// 94 / (top - bottom)) in the single pane, from the bottom edge and over the height of
// any other.
float levelLabelY(float level, PaneScale scale, Viewport pane);

// In the pane's label frame: each level's text at x = 608 (further left when it would
// run past x = 629) in "Grid Lines/Prices".
void drawLevelLabels(Machine& machine, const VistrelState& state, Viewport pane, PaneScale scale,
                     std::span<const float> levels);

// The label of a scaled pane's bottom or top: at most seven characters (readable_number.h).
inline constexpr int kScaledPaneLabelWidth = 7;
std::string scaledPaneLabel(float value);

// A pane scaled between its extremes: the dotted zero line in "Grid Lines/Prices" when 0
// lies inside, drawn in the plot frame before the lines; after them, in the label frame,
// the labels of the bottom (scaledPaneLabel) at x = 2, 7 rows over the bottom edge (y 260
// in the single pane) and of the top at x = 2, 16 rows under the top edge (y 331, one text
// line under the caption), and "0" at x = 9 level with the zero line.
void drawZeroLevel(Machine& machine, const VistrelState& state, PaneScale scale);
void drawScaledPaneLabels(Machine& machine, const VistrelState& state, Viewport pane, PaneScale scale);

// The caption at x = 2, 7 rows under the pane's top edge (y 340 in the single pane), in
// "First Tech Color".
void drawPaneCaption(Machine& machine, const VistrelState& state, Viewport pane, std::string_view caption);

}  // namespace vsl::chart
