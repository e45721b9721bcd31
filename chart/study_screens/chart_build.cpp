/*
 * Builds the chart from the series in state and rebuilds it when more study panes are opened.
 * buildChartScreen settles the scale and bounds, then hands over to partialBuild, which draws
 * grid, bars, volume and kept lines and takes the chart picture. openStudyPanes goes through
 * partialBuild too but leaves the bounds alone, so the price range stays as it was. A Screen other
 * than LoopTop means the chart was not finished.
 */
#include "chart/study_screens/chart_build.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "chart/display/chart_frames.h"
#include "chart/display/chart_screen.h"
#include "chart/display/kept_lines.h"
#include "chart/display/price_bars.h"
#include "chart/display/redraw_chart.h"
#include "chart/display/scan_marks.h"
#include "chart/study_screens/chosen_study.h"
#include "chart/study_screens/study_panes.h"

namespace vsl::chart {

Screen buildChartScreen(Machine& machine, VistrelState& state) {
    if (!enterChartScreen(machine, state)) {
        showGraphicsFailure(machine);
        return Screen::Startup;
    }
    // The preference in logPriceScale is left untouched when this series cannot have a logarithmic
    // scale. The flag is set ahead of computeChartBounds, so the bounds are computed under the
    // scale in force.
    state.chartScale.logarithmic = state.logPriceScale && state.chartScale.canBeLogarithmic();
    state.chartScale.computeChartBounds();
    return partialBuild(machine, state);
}

Screen partialBuild(Machine& machine, VistrelState& state) {
    // A load never hands over an empty series, and the bounds are always made usable.
    assert(state.dayCount() >= 1 && state.chartScale.chartTop > state.chartScale.chartBottom);
    drawGridAndLabels(machine, state);
    if (drawHeaderAndBars(machine, state) == BarsOutcome::Abandoned) {
        // The partly drawn chart is discarded; the setup screen is re-entered as it stands.
        state.chartImage.reset();
        machine.setTextMode();
        machine.setColour(machine.foreground(), 0);
        machine.clearScreen();
        return Screen::Setup;
    }
    state.noVolumeNotice = !drawVolumePane(machine, state, volumePaneOfBuild(state));
    drawScanMarks(machine, state);
    state.chartImage = captureChartImage(machine, state.chartScale);
    state.linelessChartImage.reset();
    state.drawnLines.clear();
    if (!state.keptLines.empty()) {
        // The kept lines become part of the chart picture, so a redraw keeps them.
        state.linelessChartImage = std::move(state.chartImage);
        // The picture without lines was moved aside before this drawing, so both versions exist
        // afterwards.
        drawKeptLines(machine, state, state.keptLines);
        state.chartImage = captureChartImage(machine, state.chartScale);
    }
    state.studyValues.remake(state.dayCount() + 5);
    return Screen::LoopTop;
}

StudiesOnChart takeStudiesOff(VistrelState& state) {
    return StudiesOnChart{std::exchange(state.studiesDrawn, {}), std::exchange(state.loopStudies, {})};
}

void drawStudiesAgain(Machine& machine, VistrelState& state, const StudiesOnChart& studies) {
    for (const DrawnStudy& study : studies.drawn) {
        // A day without a value stores nothing, so the previous study's value would remain there
        // without this reset.
        resetStudyValues(state);
        drawStudy(machine, state, study);
    }
    drawLoopStudiesAgain(machine, state, studies.loop);
}

Screen openStudyPanes(Machine& machine, VistrelState& state, int panes) {
    if (panes <= state.chartScale.studyPanes) return Screen::LoopTop;
    state.chartScale.studyPanes = std::min(panes, kMostStudyPanes);
    // Taken off before the redraw because drawStudy appends to studiesDrawn; left in place, the
    // studies would be listed twice.
    const StudiesOnChart studies = takeStudiesOff(state);
    state.paneReadouts = {};
    if (!enterChartScreen(machine, state)) {
        showGraphicsFailure(machine);
        return Screen::Startup;
    }
    const Screen next = partialBuild(machine, state);
    if (next == Screen::LoopTop) drawStudiesAgain(machine, state, studies);
    return next;
}

}  // namespace vsl::chart
