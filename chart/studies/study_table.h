// Every study the chart program offers, in one table: the menu and key that start it,
// its menu word, what it reads from the days, where it draws, and its typed parameters
// with their defaults and limits. The menus, the tests and the benchmarks all walk it.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <string_view>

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

struct StudyParameter {
    std::string_view name;
    float whenEmpty = 0;   // the value when nothing (or no number) is typed; 0 means refused
    float lowest = 1;      // the smallest value accepted
    CountLimit limit = CountLimit::DayCount;
    CountRounding rounding = CountRounding::Nearest;
    float example = 0;     // a usual value, for benchmarks and sweeps
};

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

    bool computes() const { return input != StudyInput::None; }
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
inline constexpr StudyEntry menuOnly(StudyId id, StudyMenu menu, char key, char otherKey, std::string_view word) {
    return {id, menu, key, otherKey, word, StudyInput::None, StudyPane::None, 0, none()};
}
}  // namespace study_table_detail

inline constexpr std::array kStudyTable = [] {
    using namespace study_table_detail;
    const StudyParameter period{"period", 0, 1, CountLimit::DayCount, CountRounding::Nearest, 20};
    const StudyParameter displacement{"displacement", 0, -FLT_MAX, CountLimit::None, CountRounding::AsTyped, -3};
    const StudyMenu first = StudyMenu::First;
    const StudyMenu second = StudyMenu::Second;
    return std::array{
        StudyEntry{StudyId::SimpleAverage, first, 'A', kEnterKey, "Avg", StudyInput::ChosenPrice, StudyPane::Price, 1,
                   one(period)},
        StudyEntry{StudyId::ExponentialAverage, first, 'E', 0, "EMA", StudyInput::ChosenPrice, StudyPane::Price, 1,
                   one(period)},
        StudyEntry{StudyId::DisplacedAverage, first, 'D', 0, "DMA", StudyInput::ChosenPrice, StudyPane::Price, 2,
                   {period, displacement, kNoParameter}},
        StudyEntry{StudyId::VolumeWeightedAverage, first, 'V', 0, "VMA", StudyInput::ClosesAndVolumes,
                   StudyPane::Price, 1,
                   one({"period", 8, 1, CountLimit::DayCount, CountRounding::WholeOnly, 8})},
        StudyEntry{StudyId::Parabolic, first, 'P', 0, "PTP", StudyInput::HighsLowsCloses, StudyPane::Price, 3,
                   {StudyParameter{"initial factor", 2, 0, CountLimit::None, CountRounding::AsTyped, 2},
                    StudyParameter{"addition factor", 2, 0, CountLimit::None, CountRounding::AsTyped, 2},
                    StudyParameter{"factor limit", 20, 0, CountLimit::None, CountRounding::AsTyped, 20}}},
        StudyEntry{StudyId::OnBalanceVolume, first, 'O', 0, "OBV", StudyInput::ClosesAndVolumes, StudyPane::Study, 0,
                   none()},
        StudyEntry{StudyId::RelativeStrength, first, 'R', 0, "RSI", StudyInput::Closes, StudyPane::Study, 1,
                   one({"period", 0, 4, CountLimit::HalfDaysLessTwo, CountRounding::Nearest, 14})},
        StudyEntry{StudyId::Momentum, first, 'M', 0, "Mom", StudyInput::Closes, StudyPane::Study, 1,
                   one({"period", 14, 1, CountLimit::DayCount, CountRounding::AsTyped, 14})},
        menuOnly(StudyId::Spreads, first, 'S', 0, "Sprd"),
        StudyEntry{StudyId::BollingerBands, first, 'B', 0, "BBands", StudyInput::Closes, StudyPane::Price, 1,
                   one({"period", 20, 1, CountLimit::DayCount, CountRounding::Nearest, 20})},
        menuOnly(StudyId::CandleCharts, first, 'C', 0, "Candle"),
        menuOnly(StudyId::PointAndFigure, second, 'P', 0, "P&F"),
        menuOnly(StudyId::Oscillator, second, 'O', 0, "Osc"),
        menuOnly(StudyId::DirectionalMovement, second, 'D', 0, "DMI"),
        menuOnly(StudyId::ConvergenceDivergence, second, 'M', 0, "MACD"),
        menuOnly(StudyId::AccumulationDistribution, second, 'A', 0, "ADI"),
        menuOnly(StudyId::CommodityChannel, second, 'C', 0, "CCI"),
        menuOnly(StudyId::PercentR, second, '%', 'R', "%R"),
        menuOnly(StudyId::Envelope, second, 'E', 0, "Env"),
        menuOnly(StudyId::Stochastic, second, 'S', 0, "Sto"),
        menuOnly(StudyId::Volatility, second, 'V', 0, "Vty"),
        StudyEntry{StudyId::SupportResistance, StudyMenu::CommandLoop, 'S', 0, "Sup/Res", StudyInput::ClosesAndVolumes,
                   StudyPane::Price, 1,
                   one({"increment", 1, 0, CountLimit::None, CountRounding::AsTyped, 1})},
    };
}();

// The entry a key starts in a menu, or nullptr when the key starts no study there.
constexpr const StudyEntry* findStudy(StudyMenu menu, char key) {
    for (const StudyEntry& entry : kStudyTable)
        if (entry.menu == menu && key != 0 && (entry.key == key || entry.otherKey == key)) return &entry;
    return nullptr;
}

constexpr const StudyEntry& studyEntry(StudyId id) {
    for (const StudyEntry& entry : kStudyTable)
        if (entry.id == id) return entry;
    return kStudyTable.front();
}

}  // namespace vsl::chart
