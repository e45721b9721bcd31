/*
 * Draws a computed study from its table row alone. The result is first flattened into a list of
 * series, and the row's outputs are matched to that list purely by position, so both must keep the
 * same order. The row's pane kind decides which frame is selected and how it is scaled, and that
 * has to happen before any output is drawn, because all drawing goes through the current frame. A
 * study over the prices ends inside its own case; the two kinds with a pane of their own share the
 * caption step at the end.
 */
#include "chart/study_screens/table_drawing.h"

#include <vector>

#include "chart/display/chart_frames.h"
#include "chart/study_screens/pane_lines.h"
#include "chart/study_screens/study_captions.h"
#include "chart/study_screens/study_frames.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

// The return after the switch serves a value that names none of the three colours: it is drawn as
// the first tech colour.
int colourOf(const VistrelState& state, OutputColour colour) {
    switch (colour) {
        case OutputColour::FirstTech: return state.colour(ColourItem::firstTechColor);
        case OutputColour::SecondTech: return state.colour(ColourItem::secondTechColor);
        case OutputColour::MainChart: return state.colour(ColourItem::mainChartColor);
    }
    return state.colour(ColourItem::firstTechColor);
}

// Each output over its series, in the current frame; the bars first, so that the lines
// stay on top of them.
void drawOutputs(Machine& machine, const VistrelState& state, const StudyDrawing& drawing,
                 std::span<const OutputSeries> series) {
    // Both passes walk the whole output list and count from series 0 again, so an output finds the
    // same series whichever pass draws it.
    for (const bool barsPass : {true, false}) {
        std::size_t next = 0;
        for (const StudyOutput& output : drawing.outputList()) {
            const std::size_t first = next;
            // A band uses two series and every other kind one, even Own. The count moves on before
            // the skip below, or the outputs after a skipped one would read the wrong series.
            // Line, Band, Line start at series 0, 1 and 3; with only three series the last Line
            // needs a fourth and is left out.
            next += output.kind == OutputKind::Band ? 2 : 1;
            if ((output.kind == OutputKind::Histogram) != barsPass || next > series.size()) continue;
            const int colour = colourOf(state, output.colour);
            switch (output.kind) {
                case OutputKind::Line: drawSeriesLine(machine, state, series[first], colour); break;
                case OutputKind::Band:
                    drawSeriesLine(machine, state, series[first], colour);
                    drawSeriesLine(machine, state, series[first + 1], colour);
                    break;
                case OutputKind::Histogram:
                    drawValueBars(machine, state, series[first].values, colour, colourOf(state, output.otherColour));
                    break;
                case OutputKind::Marks:
                    drawStops(machine, state, series[first], colour, colourOf(state, output.otherColour));
                    break;
                case OutputKind::Own: break;  // the study's own screen draws it
            }
        }
    }
}

void storeOutput(VistrelState& state, const StudyDrawing& drawing, std::span<const OutputSeries> series) {
    // The index counts series, not outputs, so the two differ after a band. A negative index, or
    // one past the series the result gave, stores nothing.
    if (drawing.stored >= 0 && static_cast<std::size_t>(drawing.stored) < series.size())
        storeSeries(state, series[static_cast<std::size_t>(drawing.stored)]);
}

// The reference levels that lie inside a scaled pane's range.
std::vector<float> levelsInside(const StudyDrawing& drawing, PaneScale scale) {
    // Both ends count as inside. With a range of -5 to 40, the levels 0 and 40 are kept and 50 is
    // dropped.
    std::vector<float> inside;
    for (const float level : drawing.referenceLevels())
        if (scale.bottom <= level && level <= scale.top) inside.push_back(level);
    return inside;
}

}  // namespace

bool drawTableOutputs(Machine& machine, VistrelState& state, const DrawnStudy& study, const StudyResult& result) {
    const StudyEntry& entry = studyEntry(study.study);
    const StudyDrawing& drawing = entry.drawing;
    const std::vector<OutputSeries> series = outputSeries(result);
    // Tested before any pane is opened, so a result without series leaves the chart as it was, and
    // the steps below can count on at least one series.
    if (series.empty()) {
        clearRow(machine, 2);
        return false;
    }
    const int grid = state.colour(ColourItem::gridLinesPrices);
    const std::string caption = captionText(entry, study.parameters, series);
    const Viewport pane = studyPane(state.chartScale, study.pane);
    switch (drawing.pane) {
        case StudyPane::None: return false;
        case StudyPane::Price:
            selectPriceFrame(machine, state.chartScale);
            drawOutputs(machine, state, drawing, series);
            storeOutput(state, drawing, series);
            // Row 2 is emptied first because the caption may be shorter than what stands there.
            // The caption then stays on the row, which is why this case returns instead of
            // reaching the clearing at the end.
            clearRow(machine, 2);
            printAt(machine, 2, 1, caption);
            return true;
        case StudyPane::Scaled: {
            const PaneScale scale = valueRange(series);
            // The range follows the values, so a reference level may fall outside it. The one
            // filtered list serves both the dotted lines and their labels, which keeps them in
            // step.
            const std::vector<float> levels = levelsInside(drawing, scale);
            openStudyPane(machine, pane, scale);
            // Levels and the zero line go in before the outputs, so that the study's own lines lie
            // on top of them.
            for (const float level : levels) drawDottedLevel(machine, level, grid);
            drawZeroLevel(machine, state, scale);
            drawOutputs(machine, state, drawing, series);
            storeOutput(state, drawing, series);
            drawScaledPaneLabels(machine, state, pane, scale);
            drawLevelLabels(machine, state, pane, scale, levels);
            break;
        }
        case StudyPane::FixedRange: {
            // The range comes from the table row and not from the values, so the levels are drawn
            // and labelled as listed, without the test a scaled pane needs.
            const PaneScale scale{drawing.bottom, drawing.top};
            openStudyPane(machine, pane, scale);
            for (const float level : drawing.referenceLevels()) drawDottedLevel(machine, level, grid);
            drawOutputs(machine, state, drawing, series);
            storeOutput(state, drawing, series);
            drawLevelLabels(machine, state, pane, scale, drawing.referenceLevels());
            break;
        }
    }
    drawPaneCaption(machine, state, pane, caption);
    clearRow(machine, 2);
    return true;
}

}  // namespace vsl::chart
