#include "chart/display/chart_frames.h"
#include "shared/services/frame_saver.h"

namespace vsl::chart {

Frame priceFrame(const ChartScale& scale) {
    return Frame::of(kPricePane,
                     WorldWindow{0, scale.chartBottom, 567, scale.chartTop, FrameDirection::Upward, scale.logarithmic});
}

Frame dateTickFrame() { return Frame::of(kPricePane, WorldWindow{0, 0, 567, 250, FrameDirection::Upward}); }

Frame priceLabelFrame() {
    return Frame::of(Viewport{4, 48, 637, 232}, WorldWindow{4, 0, 637, 184, FrameDirection::Downward});
}

Frame lineToolFrame() {
    return Frame::of(Viewport{1, 45, 638, 348}, WorldWindow{0, 0, 637, 303, FrameDirection::Upward});
}

Frame lineToolFrameWithin(Viewport v) {
    // px = 1 + x and py = 348 - y, as in the whole line-tool frame.
    return Frame::of(
        v, WorldWindow{static_cast<float>(v.x1 - 1), static_cast<float>(348 - v.y2), static_cast<float>(v.x2 - 1),
                       static_cast<float>(348 - v.y1), FrameDirection::Upward});
}

Frame studyPaneFrame() { return Frame{kStudyPane, std::nullopt}; }

Frame pixelFrame(Viewport viewport) {
    return Frame::of(viewport, WorldWindow{static_cast<float>(viewport.x1), static_cast<float>(viewport.y1),
                                           static_cast<float>(viewport.x2), static_cast<float>(viewport.y2),
                                           FrameDirection::Downward});
}

Frame chartImageFrame() { return pixelFrame(kChartImageArea); }

PixelBlock captureChartImage(Machine& machine) {
    FrameSaver saver(machine);
    machine.selectFrame(chartImageFrame());
    return machine.capture(static_cast<float>(kChartImageArea.x1), static_cast<float>(kChartImageArea.y1),
                           static_cast<float>(kChartImageArea.x2), static_cast<float>(kChartImageArea.y2));
}

void selectPriceFrame(Machine& machine, const ChartScale& scale) { machine.selectFrame(priceFrame(scale)); }
void selectDateTickFrame(Machine& machine) { machine.selectFrame(dateTickFrame()); }
void selectPriceLabelFrame(Machine& machine) { machine.selectFrame(priceLabelFrame()); }
void selectLineToolFrame(Machine& machine) { machine.selectFrame(lineToolFrame()); }
void selectStudyPane(Machine& machine) { machine.selectFrame(studyPaneFrame()); }

}  // namespace vsl::chart
