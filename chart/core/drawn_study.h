// One study as drawn on the chart: enough to draw it again exactly as it was typed.
#pragma once

#include "chart/studies/study_inputs.h"
#include "chart/studies/study_table.h"

namespace vsl::chart {

struct DrawnStudy {
    StudyId study = StudyId::SimpleAverage;  // its row of the study table
    StudyParameters parameters;              // as its computation took them
    int colour = 0;                          // the colour of its line (its first line, with several)
    int pane = 0;                            // 0 the price pane, 1 to 3 the study panes from the top
};

}  // namespace vsl::chart
