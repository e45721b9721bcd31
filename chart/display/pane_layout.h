// Where the chart's panes lie when one, two or three study panes are open: the price pane
// gives up one text row of height per pane added (never below half of the chart area), the date strip
// stays under it, and the study panes share what is left below the strip equally, each
// under a one-row frame line (the line at the strip's foot for the first).
#pragma once

#include <array>

#include "chart/core/study_panes.h"
#include "shared/services/graphics_types.h"

namespace vsl::chart {

struct PaneLayout {
    Viewport price;                                 // bars, grid dots, price-pane studies
    int dateStripTop = 0;                           // first pixel row under the price pane
    int dateTextRow = 0;                            // the text row the date labels print on
    int studyPaneCount = 0;                         // 1 to kMostStudyPanes
    std::array<Viewport, kMostStudyPanes> plots{};  // each study pane's plot, x 4 to 590
};

// The layout for `studyPanes` study panes, clamped to 1..kMostStudyPanes; with one it is
// the chart as it has always been drawn: price (4,48)-(590,232), study (4,253)-(590,347).
PaneLayout paneLayout(int studyPanes);

}  // namespace vsl::chart
