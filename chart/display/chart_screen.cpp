/*
 * Switches to the chart's graphics screen and draws its border and rules, shows the message when
 * that switch fails, and draws the price grid. The rules come from the same paneLayout as the
 * price pane, so the two agree for any number of study panes.
 */
#include "chart/display/chart_screen.h"

#include "chart/core/messages.h"
#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "chart/display/pane_layout.h"
#include "chart/display/price_grid.h"

namespace vsl::chart {

bool enterChartScreen(Machine& machine, const VistrelState& state) {
    if (!machine.setGraphicsMode()) return false;
    machine.setPaletteEntry(0, state.colour(ColourItem::chartBackground));
    const int colour = state.colour(ColourItem::chartBorderColor);
    // The border and rules are given in screen pixels, so they need this frame; it is still
    // selected on return.
    machine.selectFrame(Frame::fullScreen());
    machine.line(1, 45, 639, 45, colour);
    machine.line(639, 45, 639, 348, colour);
    machine.line(639, 348, 1, 348, colour);
    machine.line(1, 348, 1, 45, colour);
    // The date strip's two rules, then one over each study pane after the first.
    const PaneLayout layout = paneLayout(state.chartScale.studyPanes);
    const auto rule = [&](int y) { machine.line(1, static_cast<float>(y), 639, static_cast<float>(y), colour); };
    rule(layout.dateStripTop);
    rule(layout.plots[0].y1 - 1);
    // With one study pane this draws nothing; with three it adds two rules, one row above plots[1]
    // and plots[2].
    for (int pane = 1; pane < layout.studyPaneCount; ++pane) rule(layout.plots[static_cast<std::size_t>(pane)].y1 - 1);
    return true;
}

void showGraphicsFailure(Machine& machine) {
    machine.setTextMode();
    machine.setColour(14, 1);
    machine.clearScreen();
    machine.locate(10, 10);
    machine.print("Sorry, can't go into EGA mode.");
    waitKeyOrTimeout(machine, 3);
}

void drawGridAndLabels(Machine& machine, VistrelState& state) {
    const int gridColour = state.colour(ColourItem::gridLinesPrices);
    machine.setForeground(gridColour);
    const ChartScale& scale = state.chartScale;
    // Replaces the list of the previous grid, so priceLabels matches the lines drawn next.
    state.priceLabels = scale.logarithmic ? logGridLineValues(scale.chartBottom, scale.chartTop)
                                          : gridLineValues(scale.chartBottom, scale.chartTop);
    drawPriceGrid(machine, state.chartScale, state.priceLabels, gridColour);
    machine.setForeground(state.colour(ColourItem::mainChartColor));
}

}  // namespace vsl::chart
