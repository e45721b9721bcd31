/*
 * Draws retracement levels from two presses of the same key. The first press stores the hot spot
 * in the state and marks it; the second turns the two heights into level heights, draws them
 * across a fixed span and notes them as drawn lines. The pending flag in the state tells the
 * presses apart, so the start point lasts between calls.
 */
#include "chart/display/line_tools_fib.h"

#include <cstdlib>

#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "chart/display/graphic_text.h"
#include "chart/display/kept_lines.h"
#include "chart/display/line_tools_sectors.h"
#include "chart/display/line_tools_text.h"
#include "shared/number_text.h"
#include "shared/services/frame_saver.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

constexpr int kStartColour = 4;
// The label's 8 pattern rows sit from 3 above the line to 4 below it.
constexpr float kLabelRaise = 3;

void setDot(Machine& machine, LinePoint point, int colour) {
    machine.setPoint(static_cast<float>(point.x), static_cast<float>(point.y), colour);
}

}  // namespace

std::vector<float> fibLevelHeights(int startHeight, int endHeight) {
    if (std::abs(startHeight - endHeight) < kSectorLeastHeight) return {};
    return fibLevels(startHeight, endHeight);
}

std::vector<float> fibLevels(int startHeight, int endHeight) {
    // Negative when the move rises. Start 100 and end 200 give -100, so the 0% level is at 200,
    // 38.2% at 161.8 and 100% back at 100.
    const float move = static_cast<float>(startHeight - endHeight);
    std::vector<float> heights;
    for (const FibLevel& level : kFibLevels)
        heights.push_back(static_cast<float>(endHeight) + move * level.percent / 100.0f);
    return heights;
}

void drawFibLevels(Machine& machine, const std::vector<float>& heights, int colour) {
    // Heights and labels are paired by index, so the heights must come in the order of kFibLevels.
    for (std::size_t k = 0; k < heights.size() && k < kFibLevels.size(); ++k) {
        const float y = heights[k];
        machine.line(kFibLeft, y, kFibRight, y, colour);
        // Rounded as the frame rounds the line, so each label sits level with its line.
        const float labelTop = static_cast<float>(roundHalfEven(y)) + kLabelRaise;
        drawGraphicText(machine, kFibLevels[k].label, kFibLabelX, labelTop, colour);
    }
}

ToolOutcome drawFib(Machine& machine, VistrelState& state, const LineCursor& cursor) {
    FrameSaver saver(machine);
    selectLineToolFrame(machine);
    PendingPoint& fib = state.lineTools.fib;
    const LinePoint hotSpot = cursor.hotSpot();
    if (!fib.pending) {
        fib.first = hotSpot;
        fib.pending = true;
        setDot(machine, hotSpot, kStartColour);
        clearRow(machine, 2);
        showText(machine, 2, 1, "Locate second point and hit 'F' for Fibonacci lines -");
        return ToolOutcome::Pending;
    }
    const std::vector<float> heights = fibLevelHeights(fib.first.y, hotSpot.y);
    // The start point and its dot stay, so the user can move the cursor further away and press
    // again.
    if (heights.empty()) return ToolOutcome::Pending;
    setDot(machine, fib.first, 0);
    // The cursor comes off while the lines go on; toggled off later over pixels the lines had
    // changed, it would leave marks behind.
    toggleCursor(machine, cursor);
    drawFibLevels(machine, heights, state.lineColor);
    noteDrawnLevels(state, KeptLineKind::Fibonacci, fib.first, hotSpot, 0, state.lineColor);
    toggleCursor(machine, cursor);
    fib.pending = false;
    return ToolOutcome::Drawn;
}

}  // namespace vsl::chart
