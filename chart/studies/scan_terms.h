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

// Which of a study's lines a name reads; Main is the one the data cursor shows.
enum class ScanOutput : std::uint8_t { Main, UpperBand, LowerBand, PlusIndicator, MinusIndicator, Signal, PercentD };

struct ScanStudyName {
    std::string_view name;
    StudyId study;
    ScanOutput output = ScanOutput::Main;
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
    ScanStudyName{"bbup", StudyId::BollingerBands, ScanOutput::UpperBand},
    ScanStudyName{"bbdown", StudyId::BollingerBands, ScanOutput::LowerBand},
    ScanStudyName{"osc", StudyId::Oscillator},
    ScanStudyName{"adx", StudyId::DirectionalMovement},
    ScanStudyName{"pdi", StudyId::DirectionalMovement, ScanOutput::PlusIndicator},
    ScanStudyName{"mdi", StudyId::DirectionalMovement, ScanOutput::MinusIndicator},
    ScanStudyName{"macd", StudyId::ConvergenceDivergence},
    ScanStudyName{"macdsignal", StudyId::ConvergenceDivergence, ScanOutput::Signal},
    ScanStudyName{"adi", StudyId::AccumulationDistribution},
    ScanStudyName{"cci", StudyId::CommodityChannel},
    ScanStudyName{"willr", StudyId::PercentR},
    ScanStudyName{"env", StudyId::Envelope},
    ScanStudyName{"envup", StudyId::Envelope, ScanOutput::UpperBand},
    ScanStudyName{"envdown", StudyId::Envelope, ScanOutput::LowerBand},
    ScanStudyName{"stok", StudyId::Stochastic},
    ScanStudyName{"stod", StudyId::Stochastic, ScanOutput::PercentD},
    ScanStudyName{"vty", StudyId::Volatility},
};

// The entry of a lower-case name, or nullptr.
const ScanStudyName* findScanStudyName(std::string_view name);

// A study as a condition names it.
struct ScanStudyTerm {
    std::string text;  // as written, lower case and without blanks: "rsi(14)", the CSV heading
    StudyId study = StudyId::SimpleAverage;
    ScanOutput output = ScanOutput::Main;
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
