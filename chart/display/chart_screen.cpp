#include "chart/display/chart_screen.h"

#include "chart/core/messages.h"
#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "chart/display/price_grid.h"

namespace vsl::chart {

bool enterChartScreen(Machine& machine, const VistrelState& state) {
    if (!machine.setGraphicsMode()) return false;
    machine.setPaletteEntry(0, state.colour(ColourItem::chartBackground));
    const int colour = state.colour(ColourItem::chartBorderColor);
    machine.selectFrame(Frame::fullScreen());
    machine.line(1, 45, 639, 45, colour);
    machine.line(639, 45, 639, 348, colour);
    machine.line(639, 348, 1, 348, colour);
    machine.line(1, 348, 1, 45, colour);
    machine.line(1, 233, 639, 233, colour);
    machine.line(1, 252, 639, 252, colour);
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
    state.priceLabels = scale.logarithmic ? logGridLineValues(scale.chartBottom, scale.chartTop)
                                          : gridLineValues(scale.chartBottom, scale.chartTop);
    drawPriceGrid(machine, state.chartScale, state.priceLabels, gridColour);
    machine.setForeground(state.colour(ColourItem::mainChartColor));
}

}  // namespace vsl::chart
