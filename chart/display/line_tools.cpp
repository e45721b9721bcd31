#include "chart/display/line_tools.h"

#include <algorithm>
#include <optional>

#include "chart/core/messages.h"
#include "chart/display/chart_frames.h"
#include "chart/display/kept_lines.h"
#include "chart/display/line_tools_colour.h"
#include "chart/display/line_tools_cursor.h"
#include "chart/display/line_tools_fib.h"
#include "chart/display/line_tools_gann.h"
#include "chart/display/line_tools_keep.h"
#include "chart/display/line_tools_mouse.h"
#include "chart/display/line_tools_radial.h"
#include "chart/display/line_tools_sectors.h"
#include "chart/display/line_tools_text.h"
#include "chart/display/redraw_chart.h"
#include "shared/services/frame_saver.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

// What a Modifiable line keeps when its anchor is set and puts back before each new
// line: the price pane with the label column beside it, so that a line reaching into
// the labels is wiped there too while the labels themselves come back whole.
Viewport modifiableArea(const ChartScale& scale) { return Viewport{0, 48, 637, pricePane(scale).y2}; }
// Below this the cursor is at the price pane's bottom edge or under it: no new line (120
// under the pane as it is with one study pane).
int modifiableLowestCorner(const ChartScale& scale) { return 352 - pricePane(scale).y2; }
constexpr std::size_t kPromptWidth = 57;

struct Session {
    LineCursor cursor;
    bool modifiablePending = false;
    char lastTool = 'D';  // the tool a click works when none waits for its second point
    std::string readout;  // what the mouse's readout shows on row 2, or nothing
    PixelBlock paneImage;
    // Lines noted before the pane image was taken: putting it back wipes the later ones.
    std::size_t linesBeforePaneImage = 0;
};

void showMenu(Machine& machine) {
    clearRow(machine, 1);
    clearRow(machine, 2);
    showText(machine, 1, 1, kLineToolsMenuText);
    showText(machine, 2, 1, kLineToolsHintText);
}

void plotDot(Machine& machine, LinePoint point, int colour) {
    selectLineToolFrame(machine);
    machine.setPoint(static_cast<float>(point.x), static_cast<float>(point.y), colour);
}

void drawToolLine(Machine& machine, LinePoint from, LinePoint to, int colour) {
    selectLineToolFrame(machine);
    machine.line(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x),
                 static_cast<float>(to.y), colour);
}

void drawCommand(Machine& machine, VistrelState& state, Session& session) {
    FrameSaver saver(machine);
    LineToolsState& tools = state.lineTools;
    const LinePoint hotSpot = session.cursor.hotSpot();
    if (!tools.drawPending) {
        tools.anchor = hotSpot;
        tools.anchorSet = true;
        plotDot(machine, hotSpot, state.colour(ColourItem::mainMenuText));
        tools.drawPending = true;
        session.modifiablePending = false;
        // The whole row first: the menu line is longer than the prompt's padding.
        clearRow(machine, 1);
        showText(machine, 1, 1, paddedTo("Locate second point and hit < D > again", kPromptWidth));
        clearRow(machine, 2);
        return;
    }
    toggleCursor(machine, session.cursor);
    drawToolLine(machine, tools.anchor, hotSpot, state.lineColor);
    noteDrawnToolLine(state, tools.anchor, hotSpot, state.lineColor);
    toggleCursor(machine, session.cursor);
    clearRow(machine, 1);
    tools.drawPending = false;
    showMenu(machine);
}

void modifiableCommand(Machine& machine, VistrelState& state, Session& session) {
    FrameSaver saver(machine);
    LineToolsState& tools = state.lineTools;
    const LinePoint hotSpot = session.cursor.hotSpot();
    if (!session.modifiablePending) {
        toggleCursor(machine, session.cursor);
        session.modifiablePending = true;
        plotDot(machine, hotSpot, state.colour(ColourItem::mainMenuText));
        const Viewport area = modifiableArea(state.chartScale);
        machine.selectFrame(pixelFrame(area));
        session.paneImage = machine.capture(static_cast<float>(area.x1), static_cast<float>(area.y1),
                                            static_cast<float>(area.x2), static_cast<float>(area.y2));
        session.linesBeforePaneImage = state.drawnLines.size();
        tools.anchor = hotSpot;
        tools.anchorSet = true;
        toggleCursor(machine, session.cursor);
        clearRow(machine, 1);
        showText(machine, 1, 1, paddedTo("Locate second point and hit < M > again.", kPromptWidth));
        return;
    }
    if (session.cursor.corner.y < modifiableLowestCorner(state.chartScale)) return;
    toggleCursor(machine, session.cursor);
    const Viewport area = modifiableArea(state.chartScale);
    machine.selectFrame(pixelFrame(area));
    machine.put(static_cast<float>(area.x1), static_cast<float>(area.y1), session.paneImage, PutMode::Replace);
    state.drawnLines.resize(std::min(state.drawnLines.size(), session.linesBeforePaneImage));
    drawToolLine(machine, tools.anchor, hotSpot, state.lineColor);
    noteDrawnToolLine(state, tools.anchor, hotSpot, state.lineColor);
    toggleCursor(machine, session.cursor);
    clearRow(machine, 2);
    showText(machine, 2, 1, "You may relocate the second point and hit < M > again for a new line.");
}

void resetCommand(Machine& machine, VistrelState& state, Session& session) {
    FrameSaver saver(machine);
    LineToolsState& tools = state.lineTools;
    clearRow(machine, 1);
    clearRow(machine, 2);
    tools.drawPending = false;
    session.modifiablePending = false;
    // Before any anchor was placed there is no dot to take away.
    if (tools.anchorSet) plotDot(machine, tools.anchor, 0);
    showMenu(machine);
}

// The key a click stands for: that of the tool waiting for its next point, else that of
// the tool used last (Draw at first), so a click goes through each tool's own steps.
char pointKey(const VistrelState& state, const Session& session) {
    if (state.lineTools.drawPending) return 'D';
    if (session.modifiablePending) return 'M';
    if (state.lineTools.sector.pending) return 'S';
    if (state.lineTools.fib.pending) return 'F';
    return session.lastTool;
}

// The crosshair to the mouse, and the date and price under it on row 2 where nothing of
// the tools' own stands there.
void followMouse(Machine& machine, const VistrelState& state, Session& session, const MouseEvent& event) {
    const LinePoint corner = cornerAtPixel(event.x, event.y);
    if (!(corner == session.cursor.corner)) {
        toggleCursor(machine, session.cursor);
        session.cursor.corner = corner;
        toggleCursor(machine, session.cursor);
    }
    std::string shown;
    for (std::size_t i = 0; i < kCrosshairReadoutWidth; ++i)
        shown +=
            static_cast<char>(machine.characterAt(kCrosshairReadoutRow, kCrosshairReadoutColumn + static_cast<int>(i)));
    if (shown != std::string(kCrosshairReadoutWidth, ' ') && shown != session.readout) return;
    session.readout = crosshairReadout(state, session.cursor.hotSpotOnScreen());
    machine.setForeground(state.colour(ColourItem::mainMenuText));
    showText(machine, kCrosshairReadoutRow, kCrosshairReadoutColumn, session.readout);
}

}  // namespace

Screen openLineTools(VistrelState& state, Screen returnTarget) {
    // Held in the state because Alt-R leaves lineTools and comes back without passing through
    // here; Esc must still find the menu it was opened from.
    state.lineTools.returnTarget = returnTarget;
    return Screen::LineTools;
}

Screen lineTools(Machine& machine, VistrelState& state) {
    machine.setForeground(state.colour(ColourItem::mainMenuText));
    clearRow(machine, 1);
    clearRow(machine, 2);
    Session session;
    session.cursor.image = crosshairImage(state.colour(ColourItem::mainMenuText));
    toggleCursor(machine, session.cursor);
    showMenu(machine);
    for (;;) {
        Key key = [&] {
            const MouseWanted mouse(machine);
            return waitForKey(machine);
        }();
        if (key.isMouse()) {
            if (key.mouse.action != MouseAction::Move && key.mouse.action != MouseAction::Press) continue;
            followMouse(machine, state, session, key.mouse);
            if (key.mouse.action == MouseAction::Move) continue;
            key = Key::ofCharacter(static_cast<std::uint8_t>(pointKey(state, session)));
        }
        if (key.character == 'D' || key.character == 'M' || key.character == 'A' || key.character == 'S' ||
            key.character == 'F' || key.character == 'G')
            session.lastTool = static_cast<char>(key.character);
        if (const std::optional<CursorKey> move = cursorKeyOf(key)) {
            moveCursor(machine, session.cursor, *move);
            continue;
        }
        if (key.is(ScanCode::AltR)) {
            // Taken away first so that a cursor over the study pane, which the redraw
            // does not cover, leaves nothing behind.
            toggleCursor(machine, session.cursor);
            state.returnMenu = ReturnMenu::LineTools;
            return redrawChart(machine, state);
        }
        if (key.isExtended()) continue;
        if (key.character >= '1' && key.character <= '9') {
            session.cursor.step = key.character - '0';
            continue;
        }
        switch (key.character) {
            case 'D': drawCommand(machine, state, session); break;
            case 'M': modifiableCommand(machine, state, session); break;
            case 'A':
                drawRadial(machine, state, session.cursor);
                showMenu(machine);
                break;
            case 'S':
                // A finished sector takes its instruction away with the menu, as Fib does.
                if (drawSectors(machine, state, session.cursor) == ToolOutcome::Drawn) showMenu(machine);
                break;
            case 'F':
                if (drawFib(machine, state, session.cursor) == ToolOutcome::Drawn) showMenu(machine);
                break;
            case 'G':
                drawGann(machine, state, session.cursor);
                showMenu(machine);
                break;
            case 'R': resetCommand(machine, state, session); break;
            case 'W': keepDrawnLines(machine, state); break;
            case 'K':
                switch (killKeptLines(machine, state)) {
                    case KillOutcome::Removed:
                        toggleCursor(machine, session.cursor);
                        state.returnMenu = ReturnMenu::LineTools;
                        return redrawChart(machine, state);
                    case KillOutcome::Declined: showMenu(machine); break;
                    case KillOutcome::Kept: break;
                }
                break;
            case 'C':
                clearRow(machine, 1);
                clearRow(machine, 2);
                state.lineColor = pickLineColour(machine, state.lineColor);
                machine.setForeground(state.colour(ColourItem::mainMenuText));
                showMenu(machine);
                break;
            case kEsc:
                toggleCursor(machine, session.cursor);
                clearRow(machine, 2);
                return state.lineTools.returnTarget;
            default: break;
        }
    }
}

}  // namespace vsl::chart
