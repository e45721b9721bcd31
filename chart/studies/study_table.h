// Every study the chart program offers, in one table: the menu and key that start it,
// its menu word, what it reads from the days, where it draws, its typed parameters with
// their defaults, limits and rounding (read by study_parameters.h), and the function that
// computes it. The menus, the screen table, the tests and the benchmarks all walk it.
// A row's place in the table is its StudyId.
#pragma once

#include <array>
#include <limits>
#include <cstdint>
#include <span>
#include <string_view>

#include "chart/studies/study_inputs.h"
#include "chart/studies/study_result.h"

namespace vsl::chart {

enum class StudyId : std::uint8_t {
    SimpleAverage,
    ExponentialAverage,
    DisplacedAverage,
    VolumeWeightedAverage,
    Parabolic,
    OnBalanceVolume,
    RelativeStrength,
    Momentum,
    Spreads,
    BollingerBands,
    CandleCharts,
    PointAndFigure,
    Oscillator,
    DirectionalMovement,
    ConvergenceDivergence,
    AccumulationDistribution,
    CommodityChannel,
    PercentR,
    Envelope,
    Stochastic,
    Volatility,
    SupportResistance,
};

// Where a study is started from.
enum class StudyMenu : std::uint8_t { First, Second, CommandLoop };
// What a study reads from each day; None for the menu entries without a computation.
enum class StudyInput : std::uint8_t { None, ChosenPrice, Closes, ClosesAndVolumes, HighsLowsCloses };
// Where it draws.
enum class StudyPane : std::uint8_t { None, Price, Study };

// How a typed count becomes the count used.
enum class CountRounding : std::uint8_t {
    Nearest,    // rounded to the nearest whole number, halves to even
    WholeOnly,  // a fraction is refused
    AsTyped,    // used as read, fractions and all
};
// The largest count accepted, from the days loaded (N).
enum class CountLimit : std::uint8_t {
    None,
    DayCount,          // n <= N
    HalfDaysLessTwo,   // n <= N - n - 2
};
// What a value outside the limits gives.
enum class OutOfRange : std::uint8_t {
    Refused,        // nothing: the study draws nothing
    WhenEmpty,      // the value for an empty answer
};

struct StudyParameter {
    std::string_view name;
    float whenEmpty = 0;   // the value when nothing (or no number) is typed; 0 means refused
    float lowest = 1;      // the smallest value accepted
    CountLimit limit = CountLimit::DayCount;
    CountRounding rounding = CountRounding::Nearest;
    float example = 0;     // a usual value, for benchmarks and sweeps
    OutOfRange outOfRange = OutOfRange::Refused;
};

// A study's computation over days 1..N (element k = day k + 1) with the values chosen for
// it (study_inputs.h) and what it takes from the chart.
using StudyComputation = StudyResult(std::span<const PriceRecord> days, const StudyParameters& parameters,
                                     const StudyContext& context);
using StudyCompute = StudyComputation*;

// The computations of the rows (study_compute.cpp): each hands its parameters to its kernel.
namespace study_rows {
StudyComputation simpleAverage, exponentialAverage, displacedAverage, volumeWeightedAverage, parabolic,
    onBalanceVolume, relativeStrength, momentum, bollingerBands, supportResistance, spreads, candles, pointAndFigure,
    oscillator, directionalMovement, convergenceDivergence, accumulationDistribution, commodityChannel, percentR,
    envelope, stochastic, volatility;
}  // namespace study_rows

struct StudyEntry {
    StudyId id;
    StudyMenu menu;
    char key;          // upper case, as the menus compare keys
    char otherKey;     // a second key for the same entry, 0 for none
    std::string_view menuWord;
    StudyInput input;
    StudyPane pane;
    int parameterCount;
    std::array<StudyParameter, 3> parameters;
    StudyCompute compute = nullptr;  // nullptr for the menu entries without a computation

    constexpr bool computes() const { return input != StudyInput::None; }
};

inline constexpr char kEnterKey = '\r';

// The menu lines of the two study menus, printed at row 1, column 1.
inline constexpr std::string_view kFirstStudyMenuLine =
    "Avg  EMA  DMA  VMA  PTP  OBV  RSI  Mom  Sprd  BBands  Candle  2nd Techmenu";
inline constexpr std::string_view kSecondStudyMenuLine =
    "P&F  Osc  DMI  MACD  ADI  CCI  %R  Env  Sto  Vty  1st Techmenu";

namespace study_table_detail {
inline constexpr StudyParameter kNoParameter{};
inline constexpr std::array<StudyParameter, 3> none() { return {kNoParameter, kNoParameter, kNoParameter}; }
inline constexpr std::array<StudyParameter, 3> one(StudyParameter first) { return {first, kNoParameter, kNoParameter}; }
// A count with its default, used when nothing (or no number, or 0) is typed.
inline constexpr StudyParameter count(std::string_view name, float whenEmpty, float lowest = 1) {
    return {name, whenEmpty, lowest, CountLimit::DayCount, CountRounding::Nearest, whenEmpty};
}
}  // namespace study_table_detail

inline constexpr std::array kStudyTable = [] {
    using namespace study_table_detail;
    const StudyParameter period{"period", 0, 1, CountLimit::DayCount, CountRounding::Nearest, 20};
    const StudyParameter displacement{"displacement", 0, -std::numeric_limits<float>::infinity(), CountLimit::None, CountRounding::AsTyped, -3};
    const StudyMenu first = StudyMenu::First;
    const StudyMenu second = StudyMenu::Second;
    return std::array{
        StudyEntry{StudyId::SimpleAverage, first, 'A', kEnterKey, "Avg", StudyInput::ChosenPrice, StudyPane::Price, 1,
                   one(period), study_rows::simpleAverage},
        StudyEntry{StudyId::ExponentialAverage, first, 'E', 0, "EMA", StudyInput::ChosenPrice, StudyPane::Price, 1,
                   one(period), study_rows::exponentialAverage},
        StudyEntry{StudyId::DisplacedAverage, first, 'D', 0, "DMA", StudyInput::ChosenPrice, StudyPane::Price, 2,
                   {period, displacement, kNoParameter}, study_rows::displacedAverage},
        StudyEntry{StudyId::VolumeWeightedAverage, first, 'V', 0, "VMA", StudyInput::ClosesAndVolumes,
                   StudyPane::Price, 1,
                   one({"period", 8, 1, CountLimit::DayCount, CountRounding::WholeOnly, 8}),
                   study_rows::volumeWeightedAverage},
        StudyEntry{StudyId::Parabolic, first, 'P', 0, "PTP", StudyInput::HighsLowsCloses, StudyPane::Price, 3,
                   {StudyParameter{"initial factor", 2, 0, CountLimit::None, CountRounding::AsTyped, 2},
                    StudyParameter{"addition factor", 2, 0, CountLimit::None, CountRounding::AsTyped, 2},
                    StudyParameter{"factor limit", 20, 0, CountLimit::None, CountRounding::AsTyped, 20}},
                   study_rows::parabolic},
        StudyEntry{StudyId::OnBalanceVolume, first, 'O', 0, "OBV", StudyInput::ClosesAndVolumes, StudyPane::Study, 0,
                   none(), study_rows::onBalanceVolume},
        StudyEntry{StudyId::RelativeStrength, first, 'R', 0, "RSI", StudyInput::Closes, StudyPane::Study, 1,
                   one({"period", 0, 4, CountLimit::HalfDaysLessTwo, CountRounding::Nearest, 14}),
                   study_rows::relativeStrength},
        StudyEntry{StudyId::Momentum, first, 'M', 0, "Mom", StudyInput::Closes, StudyPane::Study, 1,
                   one({"period", 14, 1, CountLimit::DayCount, CountRounding::AsTyped, 14}), study_rows::momentum},
        // The second series and the choice of difference or ratio are asked for by the
        // spread's screen; the computation here takes the difference.
        StudyEntry{StudyId::Spreads, first, 'S', 0, "Sprd", StudyInput::Closes, StudyPane::Study, 0, none(),
                   study_rows::spreads},
        StudyEntry{StudyId::BollingerBands, first, 'B', 0, "BBands", StudyInput::Closes, StudyPane::Price, 1,
                   one({"period", 20, 1, CountLimit::DayCount, CountRounding::Nearest, 20}),
                   study_rows::bollingerBands},
        StudyEntry{StudyId::CandleCharts, first, 'C', 0, "Candle", StudyInput::HighsLowsCloses, StudyPane::Price, 0,
                   none(), study_rows::candles},
        // The box size offered depends on the chart's price range (its screen works it
        // out): no fixed default, anything above 0.
        StudyEntry{StudyId::PointAndFigure, second, 'P', 0, "P&F", StudyInput::Closes, StudyPane::Price, 2,
                   {StudyParameter{"box size", 0, std::numeric_limits<float>::min(), CountLimit::None,
                                   CountRounding::AsTyped, 1},
                    StudyParameter{"reversal boxes", 3, 1, CountLimit::None, CountRounding::Nearest, 3},
                    kNoParameter},
                   study_rows::pointAndFigure},
        StudyEntry{StudyId::Oscillator, second, 'O', 0, "Osc", StudyInput::Closes, StudyPane::Study, 2,
                   {count("short period", 10), count("long period", 30), kNoParameter}, study_rows::oscillator},
        StudyEntry{StudyId::DirectionalMovement, second, 'D', 0, "DMI", StudyInput::HighsLowsCloses, StudyPane::Study,
                   1, one(count("period", 14)), study_rows::directionalMovement},
        StudyEntry{StudyId::ConvergenceDivergence, second, 'M', 0, "MACD", StudyInput::Closes, StudyPane::Study, 3,
                   {count("fast period", 12), count("slow period", 26), count("signal period", 9)},
                   study_rows::convergenceDivergence},
        StudyEntry{StudyId::AccumulationDistribution, second, 'A', 0, "ADI", StudyInput::HighsLowsCloses,
                   StudyPane::Study, 0, none(), study_rows::accumulationDistribution},
        StudyEntry{StudyId::CommodityChannel, second, 'C', 0, "CCI", StudyInput::HighsLowsCloses, StudyPane::Study, 1,
                   one(count("period", 20)), study_rows::commodityChannel},
        StudyEntry{StudyId::PercentR, second, '%', 'R', "%R", StudyInput::HighsLowsCloses, StudyPane::Study, 1,
                   one(count("period", 14)), study_rows::percentR},
        StudyEntry{StudyId::Envelope, second, 'E', 0, "Env", StudyInput::Closes, StudyPane::Price, 2,
                   {count("period", 20),
                    StudyParameter{"percent", 5, 0, CountLimit::None, CountRounding::AsTyped, 5}, kNoParameter},
                   study_rows::envelope},
        StudyEntry{StudyId::Stochastic, second, 'S', 0, "Sto", StudyInput::HighsLowsCloses, StudyPane::Study, 3,
                   {count("%K periods", 14), count("%K slowing", 3), count("%D periods", 3)}, study_rows::stochastic},
        // A deviation needs two returns at least.
        StudyEntry{StudyId::Volatility, second, 'V', 0, "Vty", StudyInput::Closes, StudyPane::Study, 1,
                   one(count("period", 20, 2)), study_rows::volatility},
        StudyEntry{StudyId::SupportResistance, StudyMenu::CommandLoop, 'S', 0, "Sup/Res", StudyInput::ClosesAndVolumes,
                   StudyPane::Price, 1,
                   one({"increment", 1, 0, CountLimit::None, CountRounding::AsTyped, 1, OutOfRange::WhenEmpty}),
                   study_rows::supportResistance},
    };
}();

// A row's place in the table.
constexpr std::size_t studyIndex(StudyId id) { return static_cast<std::size_t>(id); }

namespace study_table_detail {
constexpr bool rowsInIdOrder() {
    for (std::size_t k = 0; k < kStudyTable.size(); ++k)
        if (studyIndex(kStudyTable[k].id) != k) return false;
    return true;
}
}  // namespace study_table_detail
static_assert(study_table_detail::rowsInIdOrder(), "every row stands at the place of its StudyId");

// The entry a key starts in a menu, or nullptr when the key starts no study there.
constexpr const StudyEntry* findStudy(StudyMenu menu, char key) {
    for (const StudyEntry& entry : kStudyTable)
        if (entry.menu == menu && key != 0 && (entry.key == key || entry.otherKey == key)) return &entry;
    return nullptr;
}

constexpr const StudyEntry& studyEntry(StudyId id) { return kStudyTable[studyIndex(id)]; }

}  // namespace vsl::chart
