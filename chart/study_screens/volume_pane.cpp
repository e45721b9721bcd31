#include "chart/study_screens/volume_pane.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "chart/core/line_entry_field.h"
#include "chart/core/vistrel_state.h"
#include "chart/display/day_columns.h"
#include "chart/display/graphic_text.h"
#include "chart/display/straight_line_batch.h"
#include "chart/loading/history_load.h"
#include "chart/studies/volume_math.h"
#include "chart/study_screens/study_frames.h"
#include "chart/study_screens/study_labels.h"
#include "shared/host_path.h"
#include "shared/number_text.h"
#include "shared/services/frame_saver.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

// The days the average can run over: the chart's, and with the whole history every bar
// before the chart's first too.
int daysForStudies(Machine& machine, VistrelState& state) {
    const bool fromHistory = studiesFromHistory(machinePathContext(machine, state.configDir), state);
    return state.dayCount() + (fromHistory ? state.history.view.first - 1 : 0);
}

// Two dotted lines at base and 2 x base, each labelled at the right-hand edge.
void drawPaneGrid(Machine& machine, const Frame& plot, float base, float scaleTop, int dotColour, int labelColour) {
    for (int k = 1; k <= 2; ++k) {
        const float y = base * static_cast<float>(k);
        for (int x = 1; x <= 600; x += 25) machine.setPoint(static_cast<float>(x), y, dotColour);
        machine.selectFrame(wideStudyLabelFrame(plot.viewport));
        drawGraphicText(machine, paneLabelText(y), 590, paneLabelY(y, scaleTop, plot.viewport), labelColour);
        machine.selectFrame(plot);
    }
}

// One bar per day from `firstDay` on, from 0 up to the day's value, in Main Chart Color.
void drawPaneBars(Machine& machine, const Frame& plot, const VistrelState& state, int firstDay,
                  float PriceRecord::*value) {
    StraightLineBatch bars(plot);
    // A pixel column depends on world x alone, a pixel row on world y alone.
    const FrameAxes axes(plot);
    DayColumns columns(axes, state.chartScale, 0.0f, state.dayCount());
    const int baseRow = axes.row(0);  // every bar starts at 0, whatever its column
    // The bars of one column all reach the base row: together they are one run, from the
    // base to the farthest row of their values.
    for (int i = firstDay; i <= state.dayCount();) {
        const int column = columns.at(i);
        const int last = columns.runEnd();
        const FrameAxes::RowExtent rows =
            axes.rowExtent(std::span(&state.day(i), static_cast<std::size_t>(last - i + 1)), value);
        bars.verticalPixels(column, std::min(baseRow, rows.top), std::max(baseRow, rows.bottom));
        i = last + 1;
    }
    bars.paint(machine, state.colour(ColourItem::mainChartColor));
}

}  // namespace

bool drawVolumeBars(Machine& machine, VistrelState& state, int pane) {
    FrameSaver saver(machine);
    const ChartScale& scale = state.chartScale;
    const Viewport area = studyPane(scale, pane);
    clearStudyPane(machine, area);
    const float scaleTop = volumeScaleTop(scale.largestVolume);
    const Frame plot = studyPlotFrame(area, 0, scaleTop);
    machine.selectFrame(plot);
    const int gridColour = state.colour(ColourItem::gridLinesPrices);
    machine.setForeground(gridColour);
    if (scale.largestVolume == 0) {
        printAt(machine, 2, 1, kNoVolumeMessage);
        return false;
    }
    drawPaneGrid(machine, plot, roundedGridStep(scale.largestVolume / 2.0f), scaleTop, gridColour, gridColour);
    drawPaneBars(machine, plot, state, 1, &PriceRecord::volume);
    return true;
}

void drawOpenInterest(Machine& machine, VistrelState& state, int pane) {
    FrameSaver saver(machine);
    const ChartScale& scale = state.chartScale;
    const Viewport area = studyPane(scale, pane);
    clearStudyPane(machine, area);
    const float scaleTop = openInterestScaleTop(scale.largestOpenInterest);
    const Frame plot = studyPlotFrame(area, 0, scaleTop);
    machine.selectFrame(plot);
    // The dots take whatever colour is current; only the labels set theirs.
    drawPaneGrid(machine, plot, roundedGridStep(scale.largestOpenInterest / 2.0f), scaleTop, machine.foreground(),
                 state.colour(ColourItem::gridLinesPrices));
    drawPaneBars(machine, plot, state, 2, &PriceRecord::openInterest);
}

int drawVolumeAverage(Machine& machine, VistrelState& state, int pane) {
    clearRow(machine, 1);
    clearRow(machine, 2);
    printAt(machine, 1, 1, "Moving Average of Volume -");
    printAt(machine, 2, 1, "How many days in period?");
    machine.setForeground(4);
    machine.print("  3");
    machine.setForeground(15);
    std::string typed;
    const LineEntry entry = lineEntryField(machine, 2, 27, 3, typed);
    printAt(machine, 2, 1, "... Please Wait ..." + std::string(50, ' '));
    const int days = daysForStudies(machine, state);
    double period = readNumber(typed);
    // A period must be a whole number of days; what a fraction would mean is not defined.
    const bool usable = !entry.escaped && period <= days - 4 && period == std::floor(period);
    if (usable && period == 0) period = 3;
    const bool drawn = usable && period >= 1 && drawVolumeAverageLine(machine, state, pane, static_cast<int>(period));
    clearRow(machine, 2);
    return drawn ? static_cast<int>(period) : 0;
}

bool drawVolumeAverageLine(Machine& machine, VistrelState& state, int pane, int period) {
    const ChartScale& scale = state.chartScale;
    const int n = state.dayCount();
    // With the whole history the average runs over every bar up to the chart's last, and
    // the chart's bar i is the history's bar before + i.
    const bool fromHistory = studiesFromHistory(machinePathContext(machine, state.configDir), state);
    const int before = fromHistory ? state.history.view.first - 1 : 0;
    if (period < 1 || period > before + n) return false;
    machine.selectFrame(studyPlotFrame(studyPane(scale, pane), 0, volumeScaleTop(scale.largestVolume)));
    std::vector<float> volumes(static_cast<std::size_t>(before + n));
    for (int i = 1; i <= before + n; ++i)
        volumes[static_cast<std::size_t>(i - 1)] =
            fromHistory ? state.history.bars[static_cast<std::size_t>(i)].volume : state.day(i).volume;
    const std::vector<float> averages = movingVolumeAverage(volumes, period);
    const int colour = state.colour(ColourItem::firstTechColor);
    for (int i = std::max(2, period + 1 - before); i <= n && !averages.empty(); ++i) {
        const float from = averages[static_cast<std::size_t>(before + i - 2)];
        const float to = averages[static_cast<std::size_t>(before + i - 1)];
        machine.line(scale.barX(i - 1), from, scale.barX(i), to, colour);
        state.studyValues.set(i, to);
    }
    return true;
}

}  // namespace vsl::chart
