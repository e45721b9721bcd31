/*
 * Turns a mouse pixel into the crosshair corner that centres on it, and a pixel into the date and
 * price it stands for.
 */
#include "chart/display/line_tools_mouse.h"

#include <algorithm>

#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "chart/display/data_cursor.h"
#include "chart/display/line_tools_cursor.h"
#include "shared/calendar.h"
#include "shared/readable_number.h"

namespace vsl::chart {
namespace {

constexpr int kPriceWidth = 6;

}  // namespace

LinePoint cornerAtPixel(int x, int y) {
    // The centre is at column corner.x + 6, row 343 - corner.y (LineCursor::hotSpotOnScreen).
    return {std::clamp(x - 6, kCursorLeftmost, kCursorRightmost), std::clamp(343 - y, kCursorLowest, kCursorHighest)};
}

std::string crosshairReadout(const VistrelState& state, PixelPoint pixel) {
    // Starts as blanks at full width, so the early returns still cover an earlier readout.
    std::string readout(kCrosshairReadoutWidth, ' ');
    const std::optional<int> day = dayAtPixel(state, pixel.x);
    if (!day) return readout;
    readout.replace(0, 8, dayToText(state.day(*day).day));
    const ChartScale& scale = state.chartScale;
    const Viewport pane = pricePane(scale);
    if (pixel.y < pane.y1 || pixel.y > pane.y2) return readout;
    // 0 at the pane's bottom row, 1 at its top: in rows 20 to 220, row 70 gives 0.75, which
    // between 100 and 120 is a price of 115.
    const double share = static_cast<double>(pane.y2 - pixel.y) / (pane.y2 - pane.y1);
    const double price = scale.chartBottom + share * (static_cast<double>(scale.chartTop) - scale.chartBottom);
    const std::string text = readableNumber(price, kPriceWidth);
    // Right-aligned: six characters start at index 9, after the date and one blank.
    readout.replace(kCrosshairReadoutWidth - text.size(), text.size(), text);
    return readout;
}

}  // namespace vsl::chart
