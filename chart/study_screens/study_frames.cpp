/*
 * Derives the frames for study panes and price readouts from the pixel rows of the pane they are
 * given. Plot frames map the study's own value range onto those rows, while label frames use pixel
 * numbers as world units, so text can be placed a fixed number of rows from an edge.
 */
#include "chart/study_screens/study_frames.h"

#include <algorithm>

#include "chart/display/chart_frames.h"
#include "chart/display/pane_layout.h"

namespace vsl::chart {

namespace {

constexpr int kLabelsLeft = 1, kLabelsRight = 630, kWideLabelsRight = 639;

Frame labelFrame(Viewport pane, int right) {
    return Frame::of(Viewport{kLabelsLeft, pane.y1, right, pane.y2},
                     WorldWindow{static_cast<float>(kLabelsLeft), static_cast<float>(pane.y1),
                                 static_cast<float>(right), static_cast<float>(pane.y2), FrameDirection::Upward});
}

}  // namespace

Viewport studyPane(const ChartScale& scale, int pane) {
    const PaneLayout layout = paneLayout(scale.studyPanes);
    // Panes are numbered from 1 and plots from 0. With two panes open, pane 0 gives the first and
    // pane 5 the second.
    return layout.plots[static_cast<std::size_t>(std::clamp(pane, 1, layout.studyPaneCount) - 1)];
}

// Reaches past the plot's right edge, so old labels beside the plot are cleared with it.
Viewport studyClearingArea(Viewport pane) { return Viewport{pane.x1, pane.y1, 638, pane.y2}; }

void clearStudyPane(Machine& machine, Viewport pane) {
    machine.selectFrame(Frame{studyClearingArea(pane), std::nullopt});
    machine.clearViewport();
}

Frame studyPlotFrame(Viewport pane, float yFrom, float yTo) {
    return Frame::of(pane, WorldWindow{0, yFrom, 567, yTo, FrameDirection::Upward});
}

Frame studyLabelFrame(Viewport pane) { return labelFrame(pane, kLabelsRight); }

Frame wideStudyLabelFrame(Viewport pane) { return labelFrame(pane, kWideLabelsRight); }

// y2 is the pane's lowest pixel row, but in the upward label frames that number is the top edge,
// hence the subtraction here and the addition to y1 below.
float belowPaneTop(Viewport pane, int rows) { return static_cast<float>(pane.y2 - rows); }

float abovePaneBottom(Viewport pane, int rows) { return static_cast<float>(pane.y1 + rows); }

float paneSteps(Viewport pane) { return static_cast<float>(pane.y2 - pane.y1); }

Frame priceReadoutFrame(const ChartScale& scale) {
    // The readouts keep their place under the pane's top edge, however far down it reaches.
    const Viewport pane = pricePane(scale);
    // Taking the height from the top keeps one unit per pixel: 184 steps put the bottom at 48.
    const float top = 232, bottom = top - static_cast<float>(pane.y2 - pane.y1);
    return Frame::of(pane, WorldWindow{0, bottom, 567, top, FrameDirection::Upward});
}

}  // namespace vsl::chart
