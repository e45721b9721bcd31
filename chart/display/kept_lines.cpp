/*
 * Turns lines drawn in pixels into records held by date and price, and draws such records again on
 * whatever scale the chart has now. The noting functions convert line-tool points to screen
 * pixels, then to chart places, and append to state.drawnLines. Drawing goes the other way,
 * through the current bars and scale, so a line keeps its place on the chart when the range or
 * spacing changes.
 */
#include "chart/display/kept_lines.h"

#include <algorithm>

#include "chart/core/vistrel_state.h"
#include "chart/display/chart_frames.h"
#include "chart/display/line_tools_fib.h"
#include "chart/display/line_tools_sectors.h"
#include "shared/services/frame_saver.h"

namespace vsl::chart {

namespace {

// Line-tool points are screen column 1 + x and row 348 - y.
constexpr double kToolFrameLeft = 1;
constexpr double kToolFrameBottom = 348;

// Tool heights grow upward and pixel rows downward, so y is subtracted: point (99, 48) is column
// 100, row 300.
ChartPlace placeOfToolPoint(const ChartAxes& axes, LinePoint point) {
    return placeOfPixel(axes, kToolFrameLeft + point.x, kToolFrameBottom - point.y);
}

// The line-tool height of the pixel row a price is drawn on: points are placed on pixels,
// so levels computed from it are those the tools computed when the points were placed.
int toolHeightOfPrice(const ChartScale& scale, double price) {
    // Rows far off the screen are held where the level arithmetic stays small.
    constexpr int kFarthestRow = 100000;
    const int row = std::clamp(priceFrame(scale).map(0, static_cast<float>(price)).y, -kFarthestRow, kFarthestRow);
    return static_cast<int>(kToolFrameBottom) - row;
}

}  // namespace

ChartAxes chartAxesOf(const VistrelState& state) {
    const std::span<const PriceRecord> bars =
        state.dayCount() > 0
            ? std::span<const PriceRecord>(state.priceSeries.data() + 1, static_cast<std::size_t>(state.dayCount()))
            : std::span<const PriceRecord>{};
    return {bars, state.chartScale};
}

void noteDrawnSegment(VistrelState& state, double ax, double ay, double bx, double by, int colour) {
    if (const std::optional<KeptLine> line = keptSegmentOf(chartAxesOf(state), ax, ay, bx, by, colour))
        state.drawnLines.push_back(*line);
}

void noteDrawnToolLine(VistrelState& state, LinePoint from, LinePoint to, int colour) {
    noteDrawnSegment(state, kToolFrameLeft + from.x, kToolFrameBottom - from.y, kToolFrameLeft + to.x,
                     kToolFrameBottom - to.y, colour);
}

void noteDrawnLevels(VistrelState& state, KeptLineKind kind, LinePoint first, LinePoint second, int bandCount,
                     int colour) {
    const ChartAxes axes = chartAxesOf(state);
    KeptLine line;
    line.kind = kind;
    line.from = placeOfToolPoint(axes, first);
    line.to = placeOfToolPoint(axes, second);
    // Drawing reads the band count for sectors alone; other kinds store 0. Unlike a segment, a set
    // of levels is appended without a test that it meets the pane.
    line.bandCount = kind == KeptLineKind::Sectors ? bandCount : 0;
    line.colour = colour;
    state.drawnLines.push_back(line);
}

void drawKeptLines(Machine& machine, const VistrelState& state, std::span<const KeptLine> lines) {
    FrameSaver saver(machine);
    const ChartAxes axes = chartAxesOf(state);
    for (const KeptLine& line : lines) {
        if (line.kind == KeptLineKind::Segment) {
            // Selected anew for each segment, since a level line earlier in the list leaves the
            // line-tool frame selected.
            selectPriceFrame(machine, state.chartScale);
            const WorldPlace from = worldOfPlace(axes, line.from), to = worldOfPlace(axes, line.to);
            machine.line(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x),
                         static_cast<float>(to.y), line.colour);
            continue;
        }
        // Levels depend on the two prices alone; the stored dates play no part. A price now drawn
        // on row 120 gives the tool height 348 - 120 = 228.
        const int first = toolHeightOfPrice(state.chartScale, line.from.price);
        const int second = toolHeightOfPrice(state.chartScale, line.to.price);
        machine.selectFrame(lineToolFrameWithin(pricePane(state.chartScale)));
        if (line.kind == KeptLineKind::Fibonacci) drawFibLevels(machine, fibLevels(first, second), line.colour);
        else drawSectorLevels(machine, bandBoundaries(first, second, line.bandCount), line.colour);
    }
}

}  // namespace vsl::chart
