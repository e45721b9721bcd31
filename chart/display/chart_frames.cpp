/*
 * Builds the viewport and world-window pairs that chart drawing runs through, starting from the
 * price pane that paneLayout gives for the number of study panes open. The picture area, the
 * clearing area and the price, tick and label frames derive from that pane, so they move together
 * when its height changes, while the line-tool frame stays fixed.
 */
#include "chart/display/chart_frames.h"

#include "chart/display/pane_layout.h"
#include "shared/services/frame_saver.h"

namespace vsl::chart {

namespace {

// The date strip under the price pane, its rule at the foot excluded, goes with the
// picture: 19 rows.
constexpr int kImageBelowPane = 19;
// The picture's and the clearing's own left, right and top edges.
constexpr Viewport kImageEdges{2, 46, 630, 0};
// The bottom edge of 0 here and above is a filler: changeClearArea and chartImageArea work out
// their own from the pane.
constexpr Viewport kChangeEdges{4, 48, 625, 0};
// The single pane's date ticks: world y 0 to 250 over its 184 pixel steps.
constexpr float kTickUnits = 250, kSinglePaneSteps = 184;

}  // namespace

Viewport pricePane(const ChartScale& scale) { return paneLayout(scale.studyPanes).price; }

int dateTextRow(const ChartScale& scale) { return paneLayout(scale.studyPanes).dateTextRow; }

Viewport chartImageArea(const ChartScale& scale) {
    return Viewport{kImageEdges.x1, kImageEdges.y1, kImageEdges.x2, pricePane(scale).y2 + kImageBelowPane};
}

Viewport changeClearArea(const ChartScale& scale) {
    return Viewport{kChangeEdges.x1, kChangeEdges.y1, kChangeEdges.x2, pricePane(scale).y2};
}

// With the logarithmic flag set, placeOfPixel takes log10 of both y bounds, so chartBottom and
// chartTop must then be above zero.
Frame priceFrame(const ChartScale& scale) {
    return Frame::of(pricePane(scale),
                     WorldWindow{0, scale.chartBottom, 567, scale.chartTop, FrameDirection::Upward, scale.logarithmic});
}

Frame dateTickFrame(const ChartScale& scale) {
    const Viewport pane = pricePane(scale);
    // Scaling the top with the pane's height keeps a tick the same length in pixels: a pane 92
    // steps high gets 250 * 92 / 184 = 125 units.
    const float top = kTickUnits * static_cast<float>(pane.y2 - pane.y1) / kSinglePaneSteps;
    return Frame::of(pane, WorldWindow{0, 0, 567, top, FrameDirection::Upward});
}

Frame priceLabelFrame(const ChartScale& scale) {
    const Viewport pane = pricePane(scale);
    return Frame::of(Viewport{4, pane.y1, 637, pane.y2},
                     WorldWindow{4, 0, 637, static_cast<float>(pane.y2 - pane.y1), FrameDirection::Downward});
}

Frame lineToolFrame() {
    return Frame::of(Viewport{1, 45, 638, 348}, WorldWindow{0, 0, 637, 303, FrameDirection::Upward});
}

// For the price pane (4,48)-(590,232) the window becomes x 3 to 589 and y 116 to 300, so a point
// keeps the pixel it has in the whole frame.
Frame lineToolFrameWithin(Viewport v) {
    // px = 1 + x and py = 348 - y, as in the whole line-tool frame.
    return Frame::of(
        v, WorldWindow{static_cast<float>(v.x1 - 1), static_cast<float>(348 - v.y2), static_cast<float>(v.x2 - 1),
                       static_cast<float>(348 - v.y1), FrameDirection::Upward});
}

Frame pixelFrame(Viewport viewport) {
    return Frame::of(viewport, WorldWindow{static_cast<float>(viewport.x1), static_cast<float>(viewport.y1),
                                           static_cast<float>(viewport.x2), static_cast<float>(viewport.y2),
                                           FrameDirection::Downward});
}

Frame chartImageFrame(const ChartScale& scale) { return pixelFrame(chartImageArea(scale)); }

FrameSnapshot captureChartImage(Machine& machine, const ChartScale& scale) {
    // Has to be made before selectFrame, or the frame put back on return would be the pixel frame.
    FrameSaver saver(machine);
    const Viewport area = chartImageArea(scale);
    machine.selectFrame(pixelFrame(area));
    return machine.snapshot(static_cast<float>(area.x1), static_cast<float>(area.y1), static_cast<float>(area.x2),
                            static_cast<float>(area.y2));
}

void selectPriceFrame(Machine& machine, const ChartScale& scale) { machine.selectFrame(priceFrame(scale)); }
void selectDateTickFrame(Machine& machine, const ChartScale& scale) { machine.selectFrame(dateTickFrame(scale)); }
void selectPriceLabelFrame(Machine& machine, const ChartScale& scale) { machine.selectFrame(priceLabelFrame(scale)); }
void selectLineToolFrame(Machine& machine) { machine.selectFrame(lineToolFrame()); }

}  // namespace vsl::chart
