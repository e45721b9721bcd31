/*
 * Asks for a price step, turns it into slopes in screen pixels and draws one line per ratio from
 * the hot spot. gannFan does the geometry from its arguments without drawing; drawGann runs the
 * prompt, hides the cursor, draws each segment and notes it among the drawn lines. Esc at the
 * prompt leaves before the cursor or the chart is touched.
 */
#include "chart/display/line_tools_gann.h"

#include <cmath>
#include <string>

#include "chart/core/line_entry_field.h"
#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "chart/display/kept_lines.h"
#include "chart/display/line_tools_text.h"
#include "shared/number_text.h"
#include "shared/services/frame_saver.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

constexpr const char* kStepPrompt = "Price step per day of the 1x1 line? -";
constexpr int kStepFieldWidth = 12;
// A steep line is cut this many rows from its start: well past the pane, so clipping
// ends it at the pane's edge while its numbers stay small.
constexpr double kLongestRise = 4096;

}  // namespace

// A range of 100 to 120 over 80 days gives 0.25 per day.
float defaultGannStep(const ChartScale& scale) {
    return (scale.chartTop - scale.chartBottom) / static_cast<float>(scale.dayCount);
}

std::optional<float> gannStep(const std::string& typed, float suggestion) {
    if (typed.empty()) return suggestion;
    const float step = readSingle(typed);
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(step > 0)) return std::nullopt;
    return step;
}

std::vector<ScreenSegment> gannFan(PixelPoint start, float priceStep, const ChartScale& scale) {
    const Viewport pane = pricePane(scale);
    const double paneWidth = pane.x2 - pane.x1;
    const double paneHeight = pane.y2 - pane.y1;
    const double pixelsPerDay = static_cast<double>(scale.barSpacing) * paneWidth / 567.0;
    const double pixelsPerPrice = paneHeight / static_cast<double>(scale.chartTop - scale.chartBottom);
    const double across = pane.x2 - start.x;
    // Equal chart top and bottom divide by zero above; the result is not finite and gives an empty
    // fan, as does a start on or right of the pane's right edge.
    if (!(pixelsPerDay > 0) || !std::isfinite(pixelsPerPrice) || across <= 0) return {};
    // The fan rises from rows at or below the middle of the price pane; rows grow downward.
    const double direction = start.y >= (pane.y1 + pane.y2) / 2 ? -1.0 : 1.0;
    std::vector<ScreenSegment> fan;
    for (const GannRatio& ratio : kGannRatios) {
        const double pricePerDay = static_cast<double>(priceStep) * ratio.priceSteps / ratio.days;
        // Price per day times rows per price, over columns per day: 0.5 a day at 10 rows per unit
        // and 5 columns per day is 1 row per column.
        const double rowsPerColumn = pricePerDay * pixelsPerPrice / pixelsPerDay;
        double dx = across;
        double dy = rowsPerColumn * across;
        if (dy > kLongestRise) {
            // Both parts shrink by the same factor, so the slope holds: 100 across and 8192 in
            // height become 50 and 4096. dx is scaled first because it needs the old dy.
            dx = dx * kLongestRise / dy;
            dy = kLongestRise;
        }
        fan.push_back(
            {{static_cast<double>(start.x), static_cast<double>(start.y)}, {start.x + dx, start.y + direction * dy}});
    }
    return fan;
}

void drawGann(Machine& machine, VistrelState& state, const LineCursor& cursor) {
    const float suggestion = defaultGannStep(state.chartScale);
    std::optional<float> step;
    while (!step) {
        clearRow(machine, 2);
        showText(machine, 2, 1, kStepPrompt);
        printSuggestion(machine, state, numberText(suggestion));
        std::string typed;
        const LineEntry entry =
            lineEntryField(machine, 2, static_cast<int>(std::string(kStepPrompt).size()) + 2, kStepFieldWidth, typed);
        if (entry.escaped) return;
        step = gannStep(typed, suggestion);
    }
    toggleCursor(machine, cursor);
    const PixelPoint start = cursor.hotSpotOnScreen();
    FrameSaver saver(machine);
    machine.selectFrame(pixelFrame(pricePane(state.chartScale)));
    for (const ScreenSegment& segment : gannFan(start, *step, state.chartScale)) {
        machine.line(static_cast<float>(segment.from.x), static_cast<float>(segment.from.y),
                     static_cast<float>(segment.to.x), static_cast<float>(segment.to.y), state.lineColor);
        noteDrawnSegment(state, segment.from.x, segment.from.y, segment.to.x, segment.to.y, state.lineColor);
    }
    toggleCursor(machine, cursor);
}

}  // namespace vsl::chart
