// What the chart keeps of its study panes besides their pictures: how many there may be
// and, for each, the study shown there and its values by day, which the data cursor can
// read out beside the last study drawn.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "chart/core/study_values.h"
#include "shared/price_file.h"

namespace vsl::chart {

inline constexpr int kMostStudyPanes = 3;

struct PaneReadout {
    std::string name;  // the study's menu word ("RSI", "Vol"); empty for a pane with nothing to read
    StudyValues values;
    // For the volume bars and the open interest: the field of the day records read in place,
    // so a long chart does not copy a field of every day it shows.
    float PriceRecord::*dayField = nullptr;

    // The value on day `day` (1-based) of the chart's series `days`.
    float on(std::span<const PriceRecord> days, int day) const {
        if (dayField == nullptr) return values.at(day);
        return day >= 1 && static_cast<std::size_t>(day) < days.size() ? days[static_cast<std::size_t>(day)].*dayField
                                                                       : 0.0f;
    }
};

// Where the command loop's own pane studies are shown. They are not rows of the study
// table, so the list of studies drawn does not hold them; the chart keeps them here so
// that a chart drawn again (a pane opened, a pan, a zoom, the log scale) shows them again.
struct LoopPaneStudies {
    int openInterestPane = 0;     // the study pane showing the open interest; 0 when none does
    int volumeAveragePane = 0;    // the study pane with the moving average of volume; 0 when none has
    int volumeAveragePeriod = 0;  // that average's period
};

}  // namespace vsl::chart
