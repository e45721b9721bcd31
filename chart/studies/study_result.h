// What a study's computation gives: one of the kernels' results.
#pragma once

#include <variant>

#include "chart/studies/bollinger.h"
#include "chart/studies/defined_days.h"
#include "chart/studies/directional_movement.h"
#include "chart/studies/envelope.h"
#include "chart/studies/macd.h"
#include "chart/studies/momentum.h"
#include "chart/studies/on_balance_volume.h"
#include "chart/studies/parabolic.h"
#include "chart/studies/point_figure.h"
#include "chart/studies/stochastic.h"
#include "chart/studies/study_series.h"
#include "chart/studies/support_resistance.h"

namespace vsl::chart {

// DayValues: a line of the double-precision studies with days without a value
// (defined_days.h).
using StudyResult = std::variant<std::monostate, StudyLine, OnBalanceVolume, Momentum, BollingerBands, ParabolicStudy,
                                 Histogram, DayValues, PointAndFigure, DirectionalMovement, Macd, Envelope, Stochastic>;

}  // namespace vsl::chart
