// The studies a scan condition can name: a short name for each line of the study table's
// rows, and the values of such a term on every day of a series, computed by the row's own
// computation so that a scan and a chart never disagree.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/studies/study_compute.h"
#include "chart/studies/study_table.h"

namespace vsl::chart {

// A name reads one series of its row's result (study_outputs.h, in the row's output
// order), or the one the data cursor reads.
inline constexpr int kStoredSeries = -1;

struct ScanStudyName {
    std::string_view name;
    StudyId study;
    int series = kStoredSeries;
};

inline constexpr std::array kScanStudyNames = {
    ScanStudyName{"avg", StudyId::SimpleAverage},
    ScanStudyName{"ema", StudyId::ExponentialAverage},
    ScanStudyName{"dma", StudyId::DisplacedAverage},
    ScanStudyName{"vma", StudyId::VolumeWeightedAverage},
    ScanStudyName{"sar", StudyId::Parabolic},
    ScanStudyName{"obv", StudyId::OnBalanceVolume},
    ScanStudyName{"rsi", StudyId::RelativeStrength},
    ScanStudyName{"mom", StudyId::Momentum},
    ScanStudyName{"bbup", StudyId::BollingerBands, 0},
    ScanStudyName{"bbdown", StudyId::BollingerBands, 1},
    ScanStudyName{"osc", StudyId::Oscillator},
    ScanStudyName{"pdi", StudyId::DirectionalMovement, 0},
    ScanStudyName{"mdi", StudyId::DirectionalMovement, 1},
    ScanStudyName{"adx", StudyId::DirectionalMovement, 2},
    ScanStudyName{"macd", StudyId::ConvergenceDivergence, 0},
    ScanStudyName{"macdsignal", StudyId::ConvergenceDivergence, 1},
    ScanStudyName{"adi", StudyId::AccumulationDistribution},
    ScanStudyName{"cci", StudyId::CommodityChannel},
    ScanStudyName{"willr", StudyId::PercentR},
    ScanStudyName{"envup", StudyId::Envelope, 0},
    ScanStudyName{"envdown", StudyId::Envelope, 1},
    ScanStudyName{"env", StudyId::Envelope, 2},
    ScanStudyName{"stok", StudyId::Stochastic, 0},
    ScanStudyName{"stod", StudyId::Stochastic, 1},
    ScanStudyName{"vty", StudyId::Volatility},
};

// The entry of a lower-case name, or nullptr.
const ScanStudyName* findScanStudyName(std::string_view name);

// A study as a condition names it.
struct ScanStudyTerm {
    std::string text;  // as written, lower case and without blanks: "rsi(14)", the CSV heading
    StudyId study = StudyId::SimpleAverage;
    int series = kStoredSeries;
    // Each number as typed, in the row's order, read as its prompt reads a typed answer;
    // the row's later parameters are left out (their defaults).
    std::vector<std::string> parameters;
};

// The term's values on days 0..N of `days` (days 1..N, element k = day k + 1), NaN on a
// day without one: before the study's first stored day, where its line has no value, and
// on every day when a parameter is outside the row's limits for these days. The context
// is the chart's (what its bars are).
std::vector<float> scanTermValues(const ScanStudyTerm& term, std::span<const PriceRecord> days,
                                  const StudyContext& context = {});

}  // namespace vsl::chart
