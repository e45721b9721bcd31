// Drawing the double-precision studies (chart/studies/defined_days.h): their lines, bars,
// scales, reference levels and captions, in the study pane or over the price bars. A day
// without a value draws nothing and leaves 0 in the study values.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "chart/core/vistrel_state.h"
#include "chart/studies/study_scale.h"
#include "shared/services/machine.h"

namespace vsl::chart {

// In the current frame: a segment from each day to the next where both have a value.
void drawDefinedLine(Machine& machine, const VistrelState& state, std::span<const float> line, int colour);

// In the current frame: a bar from 0 to the value of each day that has one, in
// `aboveColour` above 0 and `belowColour` below.
void drawValueBars(Machine& machine, const VistrelState& state, std::span<const float> line, int aboveColour,
                   int belowColour);

// The line's values into the study values; days without one keep 0.
void storeDefinedLine(VistrelState& state, std::span<const float> line);

// The lowest and highest value of the lines, opened up when they are equal (or there is
// none).
PaneScale valueRange(std::initializer_list<std::span<const float>> lines);

// The pane's clearing area cleared and the plot frame selected with the scale.
void openStudyPane(Machine& machine, PaneScale scale);

// A dotted line at `level` of the plot frame: a point at x = 1, 26, 51, ... up to 648.
void drawDottedLevel(Machine& machine, float level, int colour);

// The world y, in the study label frame, of a level's label: 350 - INT((top - level) x
// 94 / (top - bottom)).
float levelLabelY(float level, PaneScale scale);

// In the study label frame: each level's text at x = 608 (further left when it would run
// past x = 629) in "Grid Lines/Prices".
void drawLevelLabels(Machine& machine, const VistrelState& state, PaneScale scale, std::initializer_list<float> levels);

// A pane scaled between its extremes: the dotted zero line in "Grid Lines/Prices" when 0
// lies inside, drawn in the plot frame before the lines; after them, in the label frame,
// the number texts of INT(bottom) at x = 2, y = 260 and of INT(top) at x = 2, y = 331 (one
// text line under the caption), and "0" at x = 9 level with the zero line.
void drawZeroLevel(Machine& machine, const VistrelState& state, PaneScale scale);
void drawScaledPaneLabels(Machine& machine, const VistrelState& state, PaneScale scale);

// A study pane of one line in "First Tech Color" scaled between its extremes: the pane
// opened, the zero line and the dotted `levels` that lie inside drawn, the line drawn and
// stored for the data cursor, the scale's labels and those of the levels written.
void drawScaledLinePane(Machine& machine, VistrelState& state, std::span<const float> line,
                        std::initializer_list<float> levels = {});

// A pane of a fixed range: opened on `scale`, with the dotted `levels` drawn in "Grid
// Lines/Prices" before the lines; drawLevelLabels writes their texts after them.
void openFixedRangePane(Machine& machine, const VistrelState& state, PaneScale scale,
                        std::initializer_list<float> levels);

// The caption at x = 2, y = 340 of the label frame in "First Tech Color": the counts'
// number texts, " per. " when there are counts, the short name, " =" and the value text.
void drawStudyCaption(Machine& machine, const VistrelState& state, std::initializer_list<int> counts,
                      std::string_view name, std::string_view valueText);

// A caption's value: the number text of INT(value) for the panes of a fixed range, the
// data cursor's short form of the number text for the others; a value the last day does
// not have reads " 0", as the data cursor shows it.
std::string wholeValueText(float value);
std::string shortValueText(float value);

}  // namespace vsl::chart
