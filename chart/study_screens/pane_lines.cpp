/*
 * Supplies the drawing steps that the study screens put together. For a scaled pane, valueRange
 * gives the scale, openStudyPane clears the pane and selects the plot frame, and lines and levels
 * are drawn in it. The label functions come last because they select the label frame and leave it
 * selected. hasValue decides whether a day takes part, except in drawStops, which goes by the
 * marks.
 */
#include "chart/study_screens/pane_lines.h"

#include <algorithm>
#include <cmath>

#include "chart/display/data_cursor.h"
#include "chart/display/graphic_text.h"
#include "chart/studies/defined_days.h"
#include "chart/study_screens/study_frames.h"
#include "shared/number_text.h"
#include "shared/readable_number.h"

namespace vsl::chart {

void drawSeriesLine(Machine& machine, const VistrelState& state, const OutputSeries& series, int colour) {
    const float spacing = state.chartScale.barSpacing;
    const std::span<const float> line = series.values;
    // Each turn draws the segment ending at `day`, so firstDay 9 with a spacing of 2 starts with x
    // = 18 to 20. A negative firstDay is raised to 0, since the cast would make it a huge index.
    // One missing day breaks both segments that touch it.
    for (std::size_t day = static_cast<std::size_t>(std::max(series.firstDay, 0)) + 1; day < line.size(); ++day)
        if (hasValue(line[day - 1]) && hasValue(line[day]))
            machine.line(static_cast<float>(day - 1) * spacing, line[day - 1], static_cast<float>(day) * spacing,
                         line[day], colour);
}

void drawValueBars(Machine& machine, const VistrelState& state, std::span<const float> line, int aboveColour,
                   int belowColour) {
    const float spacing = state.chartScale.barSpacing;
    // Index 0 gets no bar; a value of exactly 0 takes the colour for above, with no height.
    for (std::size_t day = 1; day < line.size(); ++day) {
        if (!hasValue(line[day])) continue;
        const float x = static_cast<float>(day) * spacing;
        machine.line(x, 0, x, line[day], line[day] >= 0 ? aboveColour : belowColour);
    }
}

void drawStops(Machine& machine, const VistrelState& state, const OutputSeries& stops, int rising, int falling) {
    const ChartScale& scale = state.chartScale;
    const std::span<const float> values = stops.values;
    // No value is checked here, so a mark belongs only on a day whose stop is defined, and for
    // Rising and Falling the day before needs one too. The marks Rising, TurnedFalling, Falling
    // give a segment, a lone point and a segment starting from that point, so the two sides are
    // not joined at the turn.
    for (std::size_t day = 2; day < values.size() && day < stops.marks.size(); ++day) {
        const float x = scale.barX(static_cast<int>(day));
        const float before = scale.barX(static_cast<int>(day) - 1);
        switch (stops.marks[day]) {
            case StopMark::Rising: machine.line(before, values[day - 1], x, values[day], rising); break;
            case StopMark::Falling: machine.line(before, values[day - 1], x, values[day], falling); break;
            case StopMark::TurnedFalling: machine.setPoint(x, values[day], falling); break;
            case StopMark::TurnedRising: machine.setPoint(x, values[day], rising); break;
        }
    }
}

void storeSeries(VistrelState& state, const OutputSeries& series) {
    for (std::size_t day = static_cast<std::size_t>(std::max(series.firstStoredDay, 0)); day < series.values.size();
         ++day)
        if (hasValue(series.values[day])) state.studyValues.set(static_cast<int>(day), series.values[day]);
}

void storeDefinedLine(VistrelState& state, std::span<const float> line) {
    for (std::size_t day = 1; day < line.size(); ++day)
        if (hasValue(line[day])) state.studyValues.set(static_cast<int>(day), line[day]);
}

PaneScale valueRange(std::span<const OutputSeries> series) {
    bool any = false;
    float lowest = 0, highest = 0;
    for (const OutputSeries& line : series)
        for (float value : line.values) {
            if (!hasValue(value)) continue;
            // `any` makes the first value set both ends; without it the starting 0 would count,
            // and values of 3 to 7 would give 0 to 7. With no value at all, openedScale gets 0 and
            // 0.
            if (!any || value < lowest) lowest = value;
            if (!any || value > highest) highest = value;
            any = true;
        }
    return openedScale(lowest, highest);
}

void openStudyPane(Machine& machine, Viewport pane, PaneScale scale) {
    clearStudyPane(machine, pane);
    machine.selectFrame(studyPlotFrame(pane, scale.bottom, scale.top));
}

void drawDottedLevel(Machine& machine, float level, int colour) {
    for (int x = 1; x <= 648; x += 25) machine.setPoint(static_cast<float>(x), level, colour);
}

float levelLabelY(float level, PaneScale scale, Viewport pane) {
    // In the single pane with a scale of -2 to 102, level 40 gives (102 - 40) x 94 / 104 = 56.04,
    // cut to 56, so y = 350 - 56 = 294. Top and bottom must differ, or this divides by zero.
    return static_cast<float>(pane.y2 + 3) -
           std::floor((scale.top - level) * paneSteps(pane) / (scale.top - scale.bottom));
}

void drawLevelLabels(Machine& machine, const VistrelState& state, Viewport pane, PaneScale scale,
                     std::span<const float> levels) {
    machine.selectFrame(studyLabelFrame(pane));
    for (float level : levels) {
        // numberText has a leading character before a number that is not negative, dropped here.
        // So 100 takes three characters and starts at 629 - 21 = 608, while -100 takes four and
        // starts at 601.
        const std::string text = numberText(level).substr(level < 0 ? 0 : 1);
        // From x = 608, or further left for a text that would run past the frame's right edge.
        const float x = std::min(608.0f, 629.0f - 7.0f * static_cast<float>(text.size()));
        drawGraphicText(machine, text, x, levelLabelY(level, scale, pane), state.colour(ColourItem::gridLinesPrices));
    }
}

namespace {

// Both ends count, so a scale that begins at 0 still has its zero line; the line and its label
// share this test and appear together.
bool zeroInside(PaneScale scale) { return scale.bottom <= 0 && 0 <= scale.top; }

}  // namespace

void drawZeroLevel(Machine& machine, const VistrelState& state, PaneScale scale) {
    if (zeroInside(scale)) drawDottedLevel(machine, 0, state.colour(ColourItem::gridLinesPrices));
}

std::string scaledPaneLabel(float value) {
    // Seven characters at most, so a label stays short of the caption's values and the
    // plot; as many digits as tell the pane's two extremes apart (a MACD of -1.27 to 0.81
    // is not "-2" to "0"), large values with K, M or B as the volume pane's labels.
    return readableNumber(value, kScaledPaneLabelWidth);
}

void drawScaledPaneLabels(Machine& machine, const VistrelState& state, Viewport pane, PaneScale scale) {
    const int labels = state.colour(ColourItem::gridLinesPrices);
    machine.selectFrame(studyLabelFrame(pane));
    drawGraphicText(machine, scaledPaneLabel(scale.bottom), 2, abovePaneBottom(pane, 7), labels);
    drawGraphicText(machine, scaledPaneLabel(scale.top), 2, belowPaneTop(pane, 16), labels);
    if (zeroInside(scale)) drawGraphicText(machine, "0", 9, levelLabelY(0, scale, pane), labels);
}

void drawPaneCaption(Machine& machine, const VistrelState& state, Viewport pane, std::string_view caption) {
    machine.selectFrame(studyLabelFrame(pane));
    drawGraphicText(machine, caption, 2, belowPaneTop(pane, 7), state.colour(ColourItem::firstTechColor));
}

}  // namespace vsl::chart
