#include "chart/shell/chart_mouse.h"

#include <algorithm>
#include <cstdlib>

#include "chart/display/chart_frames.h"
#include "chart/display/data_cursor.h"
#include "chart/loading/history_load.h"
#include "chart/shell/view_command.h"
#include "shared/host_path.h"

namespace vsl::chart {
namespace {

// A press and release this close together is a click, however the hand shook.
constexpr int kClickSlack = 3;

bool inPricePane(const VistrelState& state, const MouseEvent& event) {
    const Viewport pane = pricePane(state.chartScale);
    return event.x >= pane.x1 && event.x <= pane.x2 && event.y >= pane.y1 && event.y <= pane.y2;
}

// The place the button was let go; a key pressed meanwhile ends the drag where the mouse
// last was (and is not typed).
MouseEvent releaseAfter(Machine& machine, MouseEvent press) {
    MouseEvent last = press;
    for (;;) {
        const Key key = machine.waitKey();
        if (!key.isMouse()) return last;
        last = key.mouse;
        if (key.mouse.action == MouseAction::Release) return last;
    }
}

}  // namespace

int barsDragged(const VistrelState& state, int fromX, int toX) {
    if (std::abs(toX - fromX) < kClickSlack) return 0;
    const Viewport pane = pricePane(state.chartScale);
    const auto barAt = [&](int x) { return dayAtPixel(state, std::clamp(x, pane.x1, pane.x2)); };
    const std::optional<int> from = barAt(fromX);
    const std::optional<int> to = barAt(toX);
    return from && to ? *to - *from : 0;
}

std::optional<Screen> chartMenuMouse(Machine& machine, VistrelState& state, const Key& event) {
    switch (event.mouse.action) {
        case MouseAction::WheelUp: return moveView(machine, state, ViewMove::ZoomIn);
        case MouseAction::WheelDown: return moveView(machine, state, ViewMove::ZoomOut);
        case MouseAction::Press: break;
        default: return std::nullopt;
    }
    if (!inPricePane(state, event.mouse)) return std::nullopt;
    const MouseEvent release = releaseAfter(machine, event.mouse);
    const int bars = barsDragged(state, event.mouse.x, release.x);
    if (bars == 0 && std::abs(release.x - event.mouse.x) < kClickSlack) {
        const std::optional<int> day = dayAtPixel(state, event.mouse.x);
        if (!day) return std::nullopt;
        showDataCursor(machine, state, *day);
        return Screen::LoopTop;
    }
    if (bars == 0) return std::nullopt;
    // Dragged to the right, the chart follows the hand and shows earlier bars.
    if (!ensureHistory(machinePathContext(machine, state.configDir), state)) {
        machine.beep();
        return Screen::KeyWait;
    }
    ChartView view = state.history.view;
    view.first -= bars;
    return showView(machine, state, view);
}

}  // namespace vsl::chart
