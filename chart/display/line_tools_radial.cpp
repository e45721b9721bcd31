#include "chart/display/line_tools_radial.h"

#include <cmath>
#include <numbers>

#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "chart/display/kept_lines.h"
#include "chart/display/line_tools_text.h"
#include "chart/display/pane_layout.h"
#include "shared/number_text.h"
#include "shared/services/frame_saver.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

// The compass direction of each direction key of the field (1 Up ... 8 PgDn).
constexpr int kDirectionDegrees[9] = {0, 0, 180, 270, 90, 315, 225, 45, 135};

}  // namespace

int normalisedDegrees(double degrees) {
    // The remainder keeps the sign of the input: -400 gives -40 here, and the next step makes it
    // 320.
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0) turned += 360.0;
    if (!(turned < 360.0)) turned = 0;  // -0.0000001 turned by 360 rounds up to 360; NaN
    return static_cast<int>(turned);
}

std::optional<int> radialDegrees(const LineEntry& entry, const std::string& typed) {
    if (entry.escaped) return std::nullopt;
    // A direction key wins over digits already typed. The range test also keeps the table index
    // valid; a value outside 1 to 8 falls through to the text.
    if (entry.directionKey >= 1 && entry.directionKey <= 8) return kDirectionDegrees[entry.directionKey];
    if (typed.empty()) return kDefaultRadialDegrees;
    return normalisedDegrees(roundHalfEven(readNumber(typed)));
}

ScreenPoint radialEnd(PixelPoint start, int degrees) {
    const double theta = degrees * std::numbers::pi / 180.0;
    return {start.x + kRadialLength * std::sin(theta) / kPixelAspect, start.y - kRadialLength * std::cos(theta)};
}

namespace {

// The hot spot on the price pane's bottom row or above it (a corner from 111 up with one
// study pane).
bool inPricePane(const LineCursor& cursor, const ChartScale& scale) {
    return cursor.hotSpotOnScreen().y <= pricePane(scale).y2;
}

}  // namespace

Viewport radialPane(const LineCursor& cursor, const ChartScale& scale) {
    if (inPricePane(cursor, scale)) return pricePane(scale);
    // The study pane under the hot spot; the first one from the date strip.
    const PaneLayout layout = paneLayout(scale.studyPanes);
    const int y = cursor.hotSpotOnScreen().y;
    for (int pane = layout.studyPaneCount - 1; pane > 0; --pane)
        if (y >= layout.plots[static_cast<std::size_t>(pane)].y1) return layout.plots[static_cast<std::size_t>(pane)];
    return layout.plots[0];
}

void drawRadial(Machine& machine, VistrelState& state, const LineCursor& cursor) {
    clearRow(machine, 1);
    clearRow(machine, 2);
    showText(machine, 1, 1, "Draw Radial (in degrees)? -");
    printSuggestion(machine, state, " 45");
    std::string typed;
    const LineEntry entry = lineEntryField(machine, 1, 29, 3, typed);
    const std::optional<int> degrees = radialDegrees(entry, typed);
    if (!degrees) return;
    toggleCursor(machine, cursor);
    const PixelPoint start = cursor.hotSpotOnScreen();
    const ScreenPoint end = radialEnd(start, *degrees);
    FrameSaver saver(machine);
    machine.selectFrame(pixelFrame(radialPane(cursor, state.chartScale)));
    machine.line(static_cast<float>(start.x), static_cast<float>(start.y), static_cast<float>(end.x),
                 static_cast<float>(end.y), state.lineColor);
    // A radial in the study pane has no prices to be kept by.
    if (inPricePane(cursor, state.chartScale)) noteDrawnSegment(state, start.x, start.y, end.x, end.y, state.lineColor);
    toggleCursor(machine, cursor);
}

}  // namespace vsl::chart
