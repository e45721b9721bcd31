// Every study the chart program offers, in one table: the menu and key that start it,
// its menu word, what it reads from the days, where it draws, its typed parameters with
// their defaults, limits and rounding (read by study_parameters.h), and the function that
// computes it. The menus, the screen table, the tests and the benchmarks all walk it.
// A row's place in the table is its StudyId.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string_view>

#include "chart/studies/study_inputs.h"
#include "chart/studies/study_outputs.h"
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
// ClosesOfTwoSeries: the chart's and a second ticker's, which the chart finds by the name
// chosen (StudyParameters::otherTicker) and hands over in the context.
enum class StudyInput : std::uint8_t {
    None,
    ChosenPrice,
    Closes,
    ClosesOfTwoSeries,
    ClosesAndVolumes,
    HighsLowsCloses
};

// How a typed count becomes the count used.
enum class CountRounding : std::uint8_t {
    Nearest,    // rounded to the nearest whole number, halves to even
    WholeOnly,  // a fraction is refused
    AsTyped,    // used as read, fractions and all
};
// The largest count accepted, from the days loaded (N).
enum class CountLimit : std::uint8_t {
    None,
    DayCount,         // n <= N
    HalfDaysLessTwo,  // n <= N - n - 2
};
// What a value outside the limits gives.
enum class OutOfRange : std::uint8_t {
    Refused,    // nothing: the study draws nothing
    WhenEmpty,  // the value for an empty answer
};

struct StudyParameter {
    std::string_view name;
    float whenEmpty = 0;  // the value when nothing (or no number) is typed; 0 means refused
    float lowest = 1;     // the smallest value accepted
    CountLimit limit = CountLimit::DayCount;
    CountRounding rounding = CountRounding::Nearest;
    float example = 0;  // a usual value, for benchmarks and sweeps
    OutOfRange outOfRange = OutOfRange::Refused;
};

// A study's computation over days 1..N (element k = day k + 1) with the values chosen for
// it (study_inputs.h) and what it takes from the chart.
using StudyComputation = StudyResult(std::span<const PriceRecord> days, const StudyParameters& parameters,
                                     const StudyContext& context);
using StudyCompute = StudyComputation*;

// The computations of the rows (study_compute.cpp): each hands its parameters to its kernel.
namespace study_rows {
StudyComputation simpleAverage, exponentialAverage, displacedAverage, volumeWeightedAverage, parabolic, onBalanceVolume,
    relativeStrength, momentum, bollingerBands, supportResistance, spreads, candles, pointAndFigure, oscillator,
    directionalMovement, convergenceDivergence, accumulationDistribution, commodityChannel, percentR, envelope,
    stochastic, volatility;
}  // namespace study_rows

// A question of a study's screen on row 2, for one parameter: the question, the width of
// the field after it and whether the default is shown where the field starts.
struct StudyQuestion {
    std::string_view text;
    int width = 5;
    bool showsDefault = true;
};

// What a study's screen asks: a title on row 1, a question for each parameter, and
// whether it needs the volumes before it asks anything.
struct StudyPrompts {
    std::string_view title;
    std::array<StudyQuestion, 3> questions{};
    bool needsVolume = false;
};

struct StudyEntry {
    StudyId id;
    StudyMenu menu;
    char key;       // upper case, as the menus compare keys
    char otherKey;  // a second key for the same entry, 0 for none
    std::string_view menuWord;
    StudyInput input;
    int parameterCount;
    std::array<StudyParameter, 3> parameters;
    StudyCompute compute = nullptr;  // nullptr for the menu entries without a computation
    StudyPrompts prompts = {};
    StudyDrawing drawing = {};

    constexpr bool computes() const { return input != StudyInput::None; }
    constexpr StudyPane pane() const { return drawing.pane; }
};

inline constexpr char kEnterKey = '\r';

namespace study_table_detail {
inline constexpr StudyParameter kNoParameter{};
inline constexpr std::array<StudyParameter, 3> none() { return {kNoParameter, kNoParameter, kNoParameter}; }
inline constexpr std::array<StudyParameter, 3> one(StudyParameter first) { return {first, kNoParameter, kNoParameter}; }
// A count with its default, used when nothing (or no number, or 0) is typed.
inline constexpr StudyParameter count(std::string_view name, float whenEmpty, float lowest = 1) {
    return {name, whenEmpty, lowest, CountLimit::DayCount, CountRounding::Nearest, whenEmpty};
}

inline constexpr StudyQuestion ask(std::string_view text, int width = 5, bool showsDefault = true) {
    return {text, width, showsDefault};
}
inline constexpr StudyPrompts asks(std::string_view title, StudyQuestion first = {}, StudyQuestion second = {},
                                   StudyQuestion third = {}) {
    return {title, {first, second, third}, false};
}

inline constexpr OutputColour kFirst = OutputColour::FirstTech;
inline constexpr OutputColour kSecond = OutputColour::SecondTech;
inline constexpr OutputColour kMain = OutputColour::MainChart;
inline constexpr StudyOutput line(OutputColour colour) { return {OutputKind::Line, colour, colour}; }
inline constexpr StudyOutput band(OutputColour colour) { return {OutputKind::Band, colour, colour}; }
inline constexpr StudyOutput bars(OutputColour above, OutputColour below) {
    return {OutputKind::Histogram, above, below};
}
inline constexpr StudyOutput marks(OutputColour rising, OutputColour falling) {
    return {OutputKind::Marks, rising, falling};
}
inline constexpr StudyOutput own() { return {OutputKind::Own, kFirst, kFirst}; }

inline constexpr StudyDrawing drawing(StudyPane pane, std::initializer_list<StudyOutput> outputs, int stored,
                                      std::string_view caption = {}, std::initializer_list<float> levels = {}) {
    StudyDrawing shown{};
    shown.pane = pane;
    for (const StudyOutput output : outputs) shown.outputs[static_cast<std::size_t>(shown.outputCount++)] = output;
    for (const float level : levels) shown.levels[static_cast<std::size_t>(shown.levelCount++)] = level;
    shown.stored = stored;
    shown.caption = caption;
    return shown;
}
inline constexpr StudyDrawing onPrice(std::initializer_list<StudyOutput> outputs, int stored,
                                      std::string_view caption = {}) {
    return drawing(StudyPane::Price, outputs, stored, caption);
}
inline constexpr StudyDrawing scaled(std::initializer_list<StudyOutput> outputs, int stored,
                                     std::string_view caption = {}, std::initializer_list<float> levels = {}) {
    return drawing(StudyPane::Scaled, outputs, stored, caption, levels);
}
inline constexpr StudyDrawing fixedRange(float bottom, float top, std::initializer_list<float> levels,
                                         std::initializer_list<StudyOutput> outputs, int stored,
                                         std::string_view caption) {
    StudyDrawing shown = drawing(StudyPane::FixedRange, outputs, stored, caption, levels);
    shown.bottom = bottom;
    shown.top = top;
    return shown;
}
}  // namespace study_table_detail

inline constexpr std::array kStudyTable = [] {
    using namespace study_table_detail;
    const StudyParameter period{"period", 0, 1, CountLimit::DayCount, CountRounding::Nearest, 20};
    const StudyParameter displacement{
        "displacement", 0, -std::numeric_limits<float>::infinity(), CountLimit::None, CountRounding::AsTyped, -3};
    const StudyMenu first = StudyMenu::First;
    const StudyMenu second = StudyMenu::Second;
    const StudyQuestion periods = ask("Periods? -");
    // The averages, the volume-weighted one, the parabolic stops, on-balance volume, the
    // spread, point and figure and support/resistance ask in their own way (their screens).
    const StudyPrompts ownPrompts{};
    return std::array{
        StudyEntry{StudyId::SimpleAverage, first, 'A', kEnterKey, "Avg", StudyInput::ChosenPrice, 1, one(period),
                   study_rows::simpleAverage, ownPrompts, onPrice({own()}, 0)},
        StudyEntry{StudyId::ExponentialAverage, first, 'E', 0, "EMA", StudyInput::ChosenPrice, 1, one(period),
                   study_rows::exponentialAverage, ownPrompts, onPrice({own()}, 0)},
        StudyEntry{StudyId::DisplacedAverage,
                   first,
                   'D',
                   0,
                   "DMA",
                   StudyInput::ChosenPrice,
                   2,
                   {period, displacement, kNoParameter},
                   study_rows::displacedAverage,
                   ownPrompts,
                   onPrice({own()}, 0)},
        StudyEntry{StudyId::VolumeWeightedAverage, first, 'V', 0, "VMA", StudyInput::ClosesAndVolumes, 1,
                   one({"period", 8, 1, CountLimit::DayCount, CountRounding::WholeOnly, 8}),
                   study_rows::volumeWeightedAverage, ownPrompts, onPrice({own()}, 0)},
        StudyEntry{StudyId::Parabolic,
                   first,
                   'P',
                   0,
                   "PTP",
                   StudyInput::HighsLowsCloses,
                   3,
                   {StudyParameter{"initial factor", 2, 0, CountLimit::None, CountRounding::AsTyped, 2},
                    StudyParameter{"addition factor", 2, 0, CountLimit::None, CountRounding::AsTyped, 2},
                    StudyParameter{"factor limit", 20, 0, CountLimit::None, CountRounding::AsTyped, 20}},
                   study_rows::parabolic,
                   ownPrompts,
                   onPrice({marks(kFirst, kSecond)}, 0, "Most recent SAR ={printed0}")},
        StudyEntry{StudyId::OnBalanceVolume, first, 'O', 0, "OBV", StudyInput::ClosesAndVolumes, 0, none(),
                   study_rows::onBalanceVolume, ownPrompts, scaled({own()}, 0)},
        StudyEntry{StudyId::RelativeStrength, first, 'R', 0, "RSI", StudyInput::Closes, 1,
                   one({"period", 0, 4, CountLimit::HalfDaysLessTwo, CountRounding::Nearest, 14}),
                   study_rows::relativeStrength,
                   asks("Relative Strength Calculation -", ask("Enter the number of periods - ", 4, false)),
                   fixedRange(-2, 102, {75, 50, 25}, {line(kFirst)}, 0, "{counts}RSI ={whole}")},
        StudyEntry{StudyId::Momentum, first, 'M', 0, "Mom", StudyInput::Closes, 1,
                   one({"period", 14, 1, CountLimit::DayCount, CountRounding::AsTyped, 14}), study_rows::momentum,
                   asks("Momentum Calculation", ask("How many periods in calculation? - ", 4, false)),
                   scaled({own()}, 0)},
        // The second series and the choice of difference or ratio are asked for by the
        // spread's screen.
        StudyEntry{StudyId::Spreads, first, 'S', 0, "Sprd", StudyInput::ClosesOfTwoSeries, 0, none(),
                   study_rows::spreads, ownPrompts, scaled({line(kFirst)}, 0, "Sprd {other} ={short}")},
        StudyEntry{StudyId::BollingerBands, first, 'B', 0, "BBands", StudyInput::Closes, 1,
                   one({"period", 20, 1, CountLimit::DayCount, CountRounding::Nearest, 20}), study_rows::bollingerBands,
                   asks("Bollinger Bands", ask("Enter the number of periods to examine - ", 4)),
                   onPrice({band(kFirst)}, -1, "Final Band Values: Upper={printed0}   Lower={printed1}")},
        StudyEntry{StudyId::CandleCharts, first, 'C', 0, "Candle", StudyInput::HighsLowsCloses, 0, none(),
                   study_rows::candles, asks("Candle Chart"), onPrice({own()}, 0)},
        // The box size offered depends on the chart's price range (its screen works it
        // out): no fixed default, anything above 0.
        StudyEntry{StudyId::PointAndFigure,
                   second,
                   'P',
                   0,
                   "P&F",
                   StudyInput::Closes,
                   2,
                   {StudyParameter{"box size", 0, std::numeric_limits<float>::min(), CountLimit::None,
                                   CountRounding::AsTyped, 1},
                    StudyParameter{"reversal boxes", 3, 1, CountLimit::None, CountRounding::Nearest, 3}, kNoParameter},
                   study_rows::pointAndFigure,
                   ownPrompts,
                   onPrice({own()}, 0)},
        StudyEntry{StudyId::Oscillator,
                   second,
                   'O',
                   0,
                   "Osc",
                   StudyInput::Closes,
                   2,
                   {count("short period", 10), count("long period", 30), kNoParameter},
                   study_rows::oscillator,
                   asks("Price Oscillator", ask("Short period? -"), ask("Long period? -")),
                   scaled({bars(kFirst, kSecond)}, 0, "{counts}Osc ={short}")},
        StudyEntry{
            StudyId::DirectionalMovement, second, 'D', 0, "DMI", StudyInput::HighsLowsCloses, 1,
            one(count("period", 14)), study_rows::directionalMovement, asks("Directional Movement", periods),
            fixedRange(-2, 102, {40, 20}, {line(kFirst), line(kSecond), line(kMain)}, 2, "{counts}ADX ={whole}")},
        StudyEntry{StudyId::ConvergenceDivergence,
                   second,
                   'M',
                   0,
                   "MACD",
                   StudyInput::Closes,
                   3,
                   {count("fast period", 12), count("slow period", 26), count("signal period", 9)},
                   study_rows::convergenceDivergence,
                   asks("MACD", ask("Fast period? -"), ask("Slow period? -"), ask("Signal period? -")),
                   scaled({line(kFirst), line(kSecond), bars(kMain, kMain)}, 0, "{counts}MACD ={short}")},
        StudyEntry{StudyId::AccumulationDistribution, second, 'A', 0, "ADI", StudyInput::HighsLowsCloses, 0, none(),
                   study_rows::accumulationDistribution, StudyPrompts{"Accumulation/Distribution", {}, true},
                   scaled({line(kFirst)}, 0, "ADI ={short}")},
        StudyEntry{StudyId::CommodityChannel, second, 'C', 0, "CCI", StudyInput::HighsLowsCloses, 1,
                   one(count("period", 20)), study_rows::commodityChannel, asks("Commodity Channel Index", periods),
                   scaled({line(kFirst)}, 0, "{counts}CCI ={short}", {100, -100})},
        StudyEntry{StudyId::PercentR, second, '%', 'R', "%R", StudyInput::HighsLowsCloses, 1, one(count("period", 14)),
                   study_rows::percentR, asks("Williams %R", periods),
                   fixedRange(-102, 2, {-20, -80}, {line(kFirst)}, 0, "{counts}%R ={whole}")},
        StudyEntry{StudyId::Envelope,
                   second,
                   'E',
                   0,
                   "Env",
                   StudyInput::Closes,
                   2,
                   {count("period", 20), StudyParameter{"percent", 5, 0, CountLimit::None, CountRounding::AsTyped, 5},
                    kNoParameter},
                   study_rows::envelope,
                   asks("Envelope", periods, ask("Percent? -", 6)),
                   onPrice({band(kFirst), line(kSecond)}, 2, "Final Band Values: Upper={printed0}   Lower={printed1}")},
        StudyEntry{StudyId::Stochastic,
                   second,
                   'S',
                   0,
                   "Sto",
                   StudyInput::HighsLowsCloses,
                   3,
                   {count("%K periods", 14), count("%K slowing", 3), count("%D periods", 3)},
                   study_rows::stochastic,
                   asks("Stochastics", ask("%K periods? -"), ask("%K slowing? -"), ask("%D periods? -")),
                   fixedRange(-2, 102, {80, 20}, {line(kFirst), line(kSecond)}, 0, "{counts}%K ={whole}")},
        // A deviation needs two returns at least.
        StudyEntry{StudyId::Volatility, second, 'V', 0, "Vty", StudyInput::Closes, 1, one(count("period", 20, 2)),
                   study_rows::volatility, asks("Historical Volatility", periods),
                   scaled({line(kFirst)}, 0, "{counts}Vty ={short}")},
        StudyEntry{StudyId::SupportResistance, StudyMenu::CommandLoop, 'S', 0, "Sup/Res", StudyInput::ClosesAndVolumes,
                   1, one({"increment", 1, 0, CountLimit::None, CountRounding::AsTyped, 1, OutOfRange::WhenEmpty}),
                   study_rows::supportResistance, ownPrompts, onPrice({own()}, -1)},
    };
}();

namespace study_table_detail {
// A study menu's line: the menu words of its rows in table order, two blanks after each,
// then the way to the other menu.
constexpr std::size_t menuLineLength(StudyMenu menu, std::string_view tail) {
    std::size_t length = tail.size();
    for (const StudyEntry& entry : kStudyTable)
        if (entry.menu == menu) length += entry.menuWord.size() + 2;
    return length;
}
template <std::size_t Length>
constexpr std::array<char, Length> menuLine(StudyMenu menu, std::string_view tail) {
    std::array<char, Length> line{};
    std::size_t at = 0;
    const auto append = [&](std::string_view text) {
        for (const char c : text) line[at++] = c;
    };
    for (const StudyEntry& entry : kStudyTable)
        if (entry.menu == menu) {
            append(entry.menuWord);
            append("  ");
        }
    append(tail);
    return line;
}
inline constexpr std::string_view kToSecondMenu = "2nd Techmenu";
inline constexpr std::string_view kToFirstMenu = "1st Techmenu";
inline constexpr auto kFirstMenuChars =
    menuLine<menuLineLength(StudyMenu::First, kToSecondMenu)>(StudyMenu::First, kToSecondMenu);
inline constexpr auto kSecondMenuChars =
    menuLine<menuLineLength(StudyMenu::Second, kToFirstMenu)>(StudyMenu::Second, kToFirstMenu);
}  // namespace study_table_detail

// The menu lines of the two study menus, printed at row 1, column 1, made from the table
// when compiled.
inline constexpr std::string_view kFirstStudyMenuLine{study_table_detail::kFirstMenuChars.data(),
                                                      study_table_detail::kFirstMenuChars.size()};
inline constexpr std::string_view kSecondStudyMenuLine{study_table_detail::kSecondMenuChars.data(),
                                                       study_table_detail::kSecondMenuChars.size()};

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
