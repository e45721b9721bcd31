/*
 * The first press stores the hot spot and the band count in state.lineTools and returns Pending;
 * the second reads them back, works out the boundary heights and draws them. The pending flag
 * tells the two presses apart, so it is set once the count is known and cleared after the lines
 * are drawn. A second point too close in height leaves it set, and the next press tries again.
 */
#include "chart/display/line_tools_sectors.h"

#include <algorithm>
#include <cstdlib>

#include "chart/core/messages.h"
#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "chart/display/kept_lines.h"
#include "chart/display/line_tools_text.h"
#include "shared/services/frame_saver.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {

namespace {

constexpr int kDefaultBandCount = 4;
constexpr int kAnchorColour = 4;

}  // namespace

int bandCountOf(const Key& key) {
    if (key.isExtended() || key.character < '2' || key.character > '9') return kDefaultBandCount;
    return key.character - '0';
}

std::vector<float> sectorLevels(int firstHeight, int secondHeight, int bandCount) {
    // Heights 100 and 119 give no levels, 100 and 120 do.
    if (std::abs(firstHeight - secondHeight) < kSectorLeastHeight) return {};
    return bandBoundaries(firstHeight, secondHeight, bandCount);
}

std::vector<float> bandBoundaries(int firstHeight, int secondHeight, int bandCount) {
    const int height = std::abs(firstHeight - secondHeight);
    const float low = static_cast<float>(std::min(firstHeight, secondHeight));
    // Heights 150 and 100 in 4 bands give a step of 12.5 and levels 100, 112.5, 125, 137.5 and
    // 150; bandCount must not be 0.
    const float step = static_cast<float>(height) / static_cast<float>(bandCount);
    std::vector<float> levels;
    for (int k = 0; k <= bandCount; ++k) levels.push_back(low + static_cast<float>(k) * step);
    return levels;
}

void drawSectorLevels(Machine& machine, const std::vector<float>& heights, int colour) {
    for (const float y : heights) machine.line(kSectorLeft, y, kSectorRight, y, colour);
}

ToolOutcome drawSectors(Machine& machine, VistrelState& state, const LineCursor& cursor) {
    FrameSaver saver(machine);
    selectLineToolFrame(machine);
    PendingPoint& sector = state.lineTools.sector;
    const LinePoint hotSpot = cursor.hotSpot();
    if (!sector.pending) {
        sector.first = hotSpot;
        clearRow(machine, 2);
        showText(machine, 2, 1, "How many sectors to show? -");
        printSuggestion(machine, state, " 4");
        state.lineTools.bandCount = bandCountOf(waitForKey(machine));
        machine.setPoint(static_cast<float>(hotSpot.x), static_cast<float>(hotSpot.y), kAnchorColour);
        machine.setForeground(state.colour(ColourItem::mainMenuText));
        clearRow(machine, 2);
        showText(machine, 2, 1, "Locate second point and hit 'S' for sectors -");
        sector.pending = true;
        return ToolOutcome::Pending;
    }
    machine.setPoint(static_cast<float>(sector.first.x), static_cast<float>(sector.first.y), 0);
    const std::vector<float> levels = sectorLevels(sector.first.y, hotSpot.y, state.lineTools.bandCount);
    if (levels.empty()) return ToolOutcome::Pending;  // measured from the same first point
    // The two toggles pair up around the drawing, so the early return has to stay ahead of the
    // first.
    toggleCursor(machine, cursor);
    drawSectorLevels(machine, levels, state.lineColor);
    // The points and the count are passed on instead of the heights, as bandBoundaries can work
    // the levels out again from them.
    noteDrawnLevels(state, KeptLineKind::Sectors, sector.first, hotSpot, state.lineTools.bandCount, state.lineColor);
    toggleCursor(machine, cursor);
    sector.pending = false;
    return ToolOutcome::Drawn;
}

}  // namespace vsl::chart
