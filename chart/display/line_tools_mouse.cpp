#include "chart/display/line_tools_mouse.h"

#include <algorithm>
#include <cmath>

#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "chart/display/data_cursor.h"
#include "chart/display/line_tools_cursor.h"
#include "shared/calendar.h"
#include "shared/number_text.h"

namespace vsl::chart {
namespace {

constexpr std::size_t kPriceWidth = 6;

// The price text in at most six characters: to the cent, or whole.
std::string priceText(double price) {
    std::string text = numberText(static_cast<float>(std::round(price * 100.0) / 100.0));
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (text.size() > kPriceWidth) {
        text = numberText(static_cast<float>(std::round(price)));
        if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    }
    return text.size() > kPriceWidth ? std::string() : text;
}

}  // namespace

LinePoint cornerAtPixel(int x, int y) {
    // The centre is at column corner.x + 6, row 343 - corner.y (LineCursor::hotSpotOnScreen).
    return {std::clamp(x - 6, kCursorLeftmost, kCursorRightmost), std::clamp(343 - y, kCursorLowest, kCursorHighest)};
}

std::string crosshairReadout(const VistrelState& state, PixelPoint pixel) {
    std::string readout(kCrosshairReadoutWidth, ' ');
    const std::optional<int> day = dayAtPixel(state, pixel.x);
    if (!day) return readout;
    readout.replace(0, 8, dayToText(state.day(*day).day));
    if (pixel.y < kPricePane.y1 || pixel.y > kPricePane.y2) return readout;
    const ChartScale& scale = state.chartScale;
    const double share = static_cast<double>(kPricePane.y2 - pixel.y) / (kPricePane.y2 - kPricePane.y1);
    const double price = scale.chartBottom + share * (static_cast<double>(scale.chartTop) - scale.chartBottom);
    const std::string text = priceText(price);
    readout.replace(kCrosshairReadoutWidth - text.size(), text.size(), text);
    return readout;
}

}  // namespace vsl::chart
