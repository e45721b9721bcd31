/*
 * Builds the frames that put study drawing in its pixel place while a plot keeps its own units;
 * clearing the pane is the one step here that acts on the machine.
 */
#include "chart/study_screens/study_frames.h"

namespace vsl::chart {

void clearStudyPane(Machine& machine) {
    machine.selectFrame(Frame{kStudyClearingArea, std::nullopt});
    machine.clearViewport();
}

Frame studyPlotFrame(float yFrom, float yTo) {
    // World x 0 falls on column 4 and x 567 on column 590, slightly more than one pixel a unit.
    return Frame::of(Viewport{4, 253, 590, 347}, WorldWindow{0, yFrom, 567, yTo, FrameDirection::Upward});
}

Frame studyLabelFrame() {
    return Frame::of(Viewport{1, 253, 630, 347}, WorldWindow{1, 253, 630, 347, FrameDirection::Upward});
}

Frame wideStudyLabelFrame() {
    return Frame::of(Viewport{1, 253, 639, 347}, WorldWindow{1, 253, 639, 347, FrameDirection::Upward});
}

Frame priceReadoutFrame() {
    return Frame::of(Viewport{4, 48, 590, 232}, WorldWindow{0, 48, 567, 232, FrameDirection::Upward});
}

}  // namespace vsl::chart
