/*
 * Shared building blocks for study panes: scaling, opening, drawing, storing and labelling a line
 * that may have gaps. A pane is scaled by valueRange or by fixed limits, opened, drawn in the plot
 * frame and then labelled. The labelling calls select the label frame and leave it current, so
 * plot drawing has to come first. The same scale must serve the plot and its labels, or the texts
 * drift away from their levels.
 */
#include "chart/study_screens/pane_lines.h"

#include <algorithm>
#include <cmath>

#include "chart/display/data_cursor.h"
#include "chart/display/graphic_text.h"
#include "chart/studies/defined_days.h"
#include "chart/study_screens/study_frames.h"
#include "shared/number_text.h"

namespace vsl::chart {

void drawDefinedLine(Machine& machine, const VistrelState& state, std::span<const float> line, int colour) {
    const float spacing = state.chartScale.barSpacing;
    // Element 0 is no day, so the first segment joins days 1 and 2. A gap on day 5 drops two
    // segments, 4 to 5 and 5 to 6.
    for (std::size_t day = 2; day < line.size(); ++day)
        if (hasValue(line[day - 1]) && hasValue(line[day]))
            machine.line(static_cast<float>(day - 1) * spacing, line[day - 1], static_cast<float>(day) * spacing,
                         line[day], colour);
}

void drawValueBars(Machine& machine, const VistrelState& state, std::span<const float> line, int aboveColour,
                   int belowColour) {
    const float spacing = state.chartScale.barSpacing;
    for (std::size_t day = 1; day < line.size(); ++day) {
        if (!hasValue(line[day])) continue;
        const float x = static_cast<float>(day) * spacing;
        // A value of exactly 0 gives a bar without height, in the upper colour.
        machine.line(x, 0, x, line[day], line[day] >= 0 ? aboveColour : belowColour);
    }
}

void storeDefinedLine(VistrelState& state, std::span<const float> line) {
    // Nothing is cleared here: a day without a value keeps what its slot already held.
    for (std::size_t day = 1; day < line.size(); ++day)
        if (hasValue(line[day])) state.studyValues.set(static_cast<int>(day), line[day]);
}

PaneScale valueRange(std::initializer_list<std::span<const float>> lines) {
    bool any = false;
    float lowest = 0, highest = 0;
    for (std::span<const float> line : lines)
        for (float value : line) {
            if (!hasValue(value)) continue;
            // The first value found sets both ends. Without that, a line running from 5 to 9 would
            // be stretched down to the starting 0.
            if (!any || value < lowest) lowest = value;
            if (!any || value > highest) highest = value;
            any = true;
        }
    // With no values both ends are still 0; they have to be parted because levelLabelY divides by
    // their difference.
    return openedScale(lowest, highest);
}

void openStudyPane(Machine& machine, PaneScale scale) {
    clearStudyPane(machine);
    // Selected after the clearing, so that the caller's next drawing calls use this scale.
    machine.selectFrame(studyPlotFrame(scale.bottom, scale.top));
}

void drawDottedLevel(Machine& machine, float level, int colour) {
    for (int x = 1; x <= 648; x += 25) machine.setPoint(static_cast<float>(x), level, colour);
}

float levelLabelY(float level, PaneScale scale) {
    // On a scale from -2 to 102, level 80 gives 22 x 94 / 104 = 19.9, cut to 19, so y = 331. The
    // top itself lands on 350 and the bottom on 256.
    return 350.0f - std::floor((scale.top - level) * 94.0f / (scale.top - scale.bottom));
}

void drawLevelLabels(Machine& machine, const VistrelState& state, PaneScale scale, std::initializer_list<float> levels) {
    machine.selectFrame(studyLabelFrame());
    for (float level : levels) {
        // A level of 0 or more loses its leading blank, while a negative one keeps its minus sign.
        // Three characters still start at x = 608; four start at 601.
        const std::string text = numberText(level).substr(level < 0 ? 0 : 1);
        // From x = 608, or further left for a text that would run past the frame's right edge.
        const float x = std::min(608.0f, 629.0f - 7.0f * static_cast<float>(text.size()));
        drawGraphicText(machine, text, x, levelLabelY(level, scale), state.colour(ColourItem::gridLinesPrices));
    }
}

namespace {

// Both ends count as inside, so a scale that starts at exactly 0 still gets its zero line.
bool zeroInside(PaneScale scale) { return scale.bottom <= 0 && 0 <= scale.top; }

}  // namespace

void drawZeroLevel(Machine& machine, const VistrelState& state, PaneScale scale) {
    if (zeroInside(scale)) drawDottedLevel(machine, 0, state.colour(ColourItem::gridLinesPrices));
}

void drawScaledPaneLabels(Machine& machine, const VistrelState& state, PaneScale scale) {
    const int labels = state.colour(ColourItem::gridLinesPrices);
    machine.selectFrame(studyLabelFrame());
    // Both ends round down: a range of -3.2 to 7.9 is labelled -4 and 7.
    drawGraphicText(machine, numberText(std::floor(scale.bottom)), 2, 260, labels);
    drawGraphicText(machine, numberText(std::floor(scale.top)), 2, 331, labels);
    if (zeroInside(scale)) drawGraphicText(machine, "0", 9, levelLabelY(0, scale), labels);
}

void drawScaledLinePane(Machine& machine, VistrelState& state, std::span<const float> line,
                        std::initializer_list<float> levels) {
    const PaneScale scale = valueRange({line});
    openStudyPane(machine, scale);
    // The same test guards a level's dots and its label, so neither appears without the other.
    const auto inside = [scale](float level) { return scale.bottom <= level && level <= scale.top; };
    for (float level : levels)
        if (inside(level)) drawDottedLevel(machine, level, state.colour(ColourItem::gridLinesPrices));
    drawZeroLevel(machine, state, scale);
    drawDefinedLine(machine, state, line, state.colour(ColourItem::firstTechColor));
    storeDefinedLine(state, line);
    // This leaves the plot frame, so the levels and the line must be finished by now.
    drawScaledPaneLabels(machine, state, scale);
    for (float level : levels)
        if (inside(level)) drawLevelLabels(machine, state, scale, {level});
}

void openFixedRangePane(Machine& machine, const VistrelState& state, PaneScale scale,
                        std::initializer_list<float> levels) {
    openStudyPane(machine, scale);
    // Levels are not tested against the scale here, unlike in drawScaledLinePane; the caller picks
    // ones that lie inside.
    for (float level : levels) drawDottedLevel(machine, level, state.colour(ColourItem::gridLinesPrices));
}

void drawStudyCaption(Machine& machine, const VistrelState& state, std::initializer_list<int> counts,
                      std::string_view name, std::string_view valueText) {
    // Counts 12 and 26 with the name "Osc" and the value " 1.5" give " 12 26 per. Osc = 1.5"; the
    // blanks before the numbers come from numberText.
    std::string caption;
    for (int count : counts) caption += numberText(static_cast<float>(count));
    if (counts.size() != 0) caption += " per. ";
    caption += std::string(name) + " =" + std::string(valueText);
    machine.selectFrame(studyLabelFrame());
    drawGraphicText(machine, caption, 2, 340, state.colour(ColourItem::firstTechColor));
}

// Rounds down, not towards zero: 79.9 reads 79 and -0.5 reads -1.
std::string wholeValueText(float value) { return numberText(hasValue(value) ? std::floor(value) : 0.0f); }

std::string shortValueText(float value) { return shortenedReadout(numberText(hasValue(value) ? value : 0.0f)); }

}  // namespace vsl::chart
