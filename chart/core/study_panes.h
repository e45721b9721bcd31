// What the chart keeps of its study panes besides their pictures: how many there may be
// and, for each, the study shown there and its values by day, which the data cursor can
// read out beside the last study drawn.
#pragma once

#include <string>

#include "chart/core/study_values.h"

namespace vsl::chart {

inline constexpr int kMostStudyPanes = 3;

struct PaneReadout {
    std::string name;  // the study's menu word ("RSI", "Vol"); empty for a pane with nothing to read
    StudyValues values;
};

}  // namespace vsl::chart
