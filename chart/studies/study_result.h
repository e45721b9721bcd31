// What a study's computation gives: one of the kernels' results, and the chart's price
// range for the one study that divides it.
#pragma once

#include <variant>

#include "chart/studies/bollinger.h"
#include "chart/studies/momentum.h"
#include "chart/studies/on_balance_volume.h"
#include "chart/studies/parabolic.h"
#include "chart/studies/study_series.h"
#include "chart/studies/support_resistance.h"

namespace vsl::chart {

using StudyResult = std::variant<std::monostate, StudyLine, OnBalanceVolume, Momentum, BollingerBands,
                                 ParabolicStudy, Histogram>;

// The price range the histogram divides, for a run outside the chart.
struct StudyContext {
    float chartBottom = 0;
    float chartTop = 1;
};

}  // namespace vsl::chart
