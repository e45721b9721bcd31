// The studies of both menus that the chart program works out in double precision, run by
// the program itself, headless, on the GOOG sample (its last 150 days): their titles and
// prompts, what they draw, the value the data cursor shows for the last day, the menu they
// come back to, and what Esc and refused answers leave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/display/chart_frames.h"
#include "chart/loading/period_fold.h"
#include "chart/loading/weekly_conversion.h"
#include "chart/studies/accumulation_distribution.h"
#include "chart/studies/candles.h"
#include "chart/studies/cci.h"
#include "chart/studies/directional_movement.h"
#include "chart/studies/envelope.h"
#include "chart/studies/macd.h"
#include "chart/studies/point_figure.h"
#include "chart/studies/price_oscillator.h"
#include "chart/studies/spread.h"
#include "chart/studies/stochastic.h"
#include "chart/studies/study_compute.h"
#include "chart/studies/study_table.h"
#include "chart/studies/volatility.h"
#include "chart/studies/williams_r.h"
#include "shared/price_file.h"
#include "tests/scenario/vistrel_chart_support.h"
#include "tests/studies/charted_sample.h"

namespace vsl::chart {
namespace {

using testing::charted;
using testing::kFirstTech;
using testing::kMainChart;
using testing::kSecondTech;
using testing::padded;
using testing::techField;
using vsl::testing::ChartRun;
using vsl::testing::chartSettings;
using vsl::testing::dumpRow;
using vsl::testing::dumpText;
using vsl::testing::pixelAt;

const std::string kMenu1(kFirstStudyMenuLine);
const std::string kMenu2(kSecondStudyMenuLine);

struct Prompt {
    std::string row2;    // row 2 while the prompt waits: the question and its default
    std::string answer;  // the keys that answer it
};

struct MenuStudyCase {
    const char* label;
    std::string open;  // from the command loop: the menu, then the study's key
    const std::string* menu;
    std::string title;
    std::vector<Prompt> prompts;
    std::string row2After;  // once the menu is back
    float lastValue;        // the data cursor's "Tech =" for the last day
    Viewport drawnIn;       // where the study draws
};

constexpr Viewport kStudyPaneArea{4, 253, 638, 347};

std::vector<MenuStudyCase> menuStudyCases() {
    const testing::Charted& c = charted();
    const std::vector<float> closes = c.closes();
    const auto last = [](std::span<const float> line) { return hasValue(line.back()) ? line.back() : 0.0f; };
    const Envelope bands = envelope(closes, 20, 5);
    const float box = static_cast<float>(defaultBoxSize(c.scale.chartBottom, c.scale.chartTop));
    return {
        {"spread against itself, as a ratio",
         "TS",
         &kMenu1,
         "Spread",
         {{"Spread against which ticker? -", "GOOG{Enter}"}, {"Difference or Ratio (D/R)? -D", "R{Enter}"}},
         "",
         1,
         kStudyPaneArea},
        {"candles", "TC", &kMenu1, "Candle Chart", {}, "", last(candleBodies(c.days)), kPricePane},
        {"point and figure with the box offered",
         "T2P",
         &kMenu2,
         "Point & Figure",
         {{"Box size? -" + numberText(box).substr(1), "{Enter}"}, {"Reversal boxes? -3", "{Enter}"}},
         "",
         last(pointAndFigure(closes, box, 3).extremes),
         kPricePane},
        {"price oscillator",
         "T2O",
         &kMenu2,
         "Price Oscillator",
         {{"Short period? -10", "{Enter}"}, {"Long period? -30", "{Enter}"}},
         "",
         last(priceOscillator(closes, 10, 30)),
         kStudyPaneArea},
        {"directional movement",
         "T2D",
         &kMenu2,
         "Directional Movement",
         {{"Periods? -14", "{Enter}"}},
         "",
         last(directionalMovement(c.days, 14).averageIndex),
         kStudyPaneArea},
        {"MACD",
         "T2M",
         &kMenu2,
         "MACD",
         {{"Fast period? -12", "{Enter}"}, {"Slow period? -26", "{Enter}"}, {"Signal period? -9", "{Enter}"}},
         "",
         last(movingAverageConvergence(closes, {12, 26, 9}).macd),
         kStudyPaneArea},
        {"accumulation/distribution",
         "T2A",
         &kMenu2,
         "Accumulation/Distribution",
         {},
         "",
         last(accumulationDistribution(c.days)),
         kStudyPaneArea},
        {"CCI with 10 days typed",
         "T2C",
         &kMenu2,
         "Commodity Channel Index",
         {{"Periods? -20", "10{Enter}"}},
         "",
         last(commodityChannelIndex(c.days, 10)),
         kStudyPaneArea},
        {"%R by its % key",
         "T2%",
         &kMenu2,
         "Williams %R",
         {{"Periods? -14", "{Enter}"}},
         "",
         last(williamsPercentR(c.days, 14)),
         kStudyPaneArea},
        {"%R by its R key, 7 days",
         "T2R",
         &kMenu2,
         "Williams %R",
         {{"Periods? -14", "7{Enter}"}},
         "",
         last(williamsPercentR(c.days, 7)),
         kStudyPaneArea},
        {"envelope",
         "T2E",
         &kMenu2,
         "Envelope",
         {{"Periods? -20", "{Enter}"}, {"Percent? -5", "{Enter}"}},
         "Final Band Values: Upper=" + printedNumber(last(bands.upper)) +
             "   Lower=" + printedNumber(last(bands.lower)),
         last(bands.average),
         kPricePane},
        {"stochastics",
         "T2S",
         &kMenu2,
         "Stochastics",
         {{"%K periods? -14", "{Enter}"}, {"%K slowing? -3", "{Enter}"}, {"%D periods? -3", "{Enter}"}},
         "",
         last(slowStochastic(c.days, {14, 3, 3}).percentK),
         kStudyPaneArea},
        {"volatility, daily",
         "T2V",
         &kMenu2,
         "Historical Volatility",
         {{"Periods? -20", "{Enter}"}},
         "",
         last(historicalVolatility(closes, 20, std::sqrt(252.0))),
         kStudyPaneArea},
    };
}

std::vector<std::uint8_t> readPixels(const ChartRun& run, const std::string& name) {
    const std::string bytes = run.file(name);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The screen under the two prompt rows, within a viewport.
std::vector<std::uint8_t> areaOf(const std::vector<std::uint8_t>& pixels, Viewport area) {
    std::vector<std::uint8_t> inside;
    for (int y = std::max(area.y1, 28); y <= area.y2; ++y)
        for (int x = area.x1; x <= area.x2; ++x) inside.push_back(static_cast<std::uint8_t>(pixelAt(pixels, x, y)));
    return inside;
}

constexpr Viewport kBelowPrompts{0, 28, 639, 349};

// What answers a study's questions in a run of the program, and the values the answers
// choose. The switch has a case for every study and no default, so a row added to the
// table does not build until it has its answers here.
struct RowAnswers {
    std::string keys;
    StudyParameters chosen;
};

RowAnswers answersOf(const StudyEntry& row) {
    StudyParameters defaults = defaultParameters(row);
    switch (row.id) {
        case StudyId::SimpleAverage:
        case StudyId::ExponentialAverage: return {"20{Enter}", StudyParameters::of({{20}})};
        case StudyId::DisplacedAverage: return {"20{Enter}-3{Enter}", StudyParameters::of({{20, -3}})};
        case StudyId::RelativeStrength: return {"14{Enter}", StudyParameters::of({{14}})};
        case StudyId::Parabolic: return {"Y", defaults};
        case StudyId::Spreads: {
            StudyParameters against;
            against.otherTicker = "GOOG";
            return {"GOOG{Enter}{Enter}", against};
        }
        case StudyId::PointAndFigure: {
            const float box = static_cast<float>(defaultBoxSize(charted().scale.chartBottom, charted().scale.chartTop));
            return {"{Enter}{Enter}", StudyParameters::of({{box, 3}})};
        }
        case StudyId::VolumeWeightedAverage:
        case StudyId::OnBalanceVolume:
        case StudyId::Momentum:
        case StudyId::BollingerBands:
        case StudyId::CandleCharts:
        case StudyId::Oscillator:
        case StudyId::DirectionalMovement:
        case StudyId::ConvergenceDivergence:
        case StudyId::AccumulationDistribution:
        case StudyId::CommodityChannel:
        case StudyId::PercentR:
        case StudyId::Envelope:
        case StudyId::Stochastic:
        case StudyId::Volatility:
        case StudyId::SupportResistance: break;
    }
    std::string keys;
    for (int k = 0; k < row.parameterCount; ++k) keys += "{Enter}";
    return {keys, defaults};
}

// Every study of both menus, taken from the table: run by its key with its answers, it
// comes back to its menu and leaves for the data cursor what computeStudy gives.
TEST(MenuStudiesScenario, EveryStudyOfTheTableRunsFromItsMenu) {
    const testing::Charted& c = charted();
    StudyContext context{c.scale.chartBottom, c.scale.chartTop, c.days};
    ChartRun run(chartSettings("GOOG"));
    for (const StudyEntry& row : kStudyTable) {
        if (!row.computes() || row.menu == StudyMenu::CommandLoop) continue;
        SCOPED_TRACE(std::string(row.menuWord));
        const RowAnswers answers = answersOf(row);
        const std::string open = std::string(row.menu == StudyMenu::Second ? "T2" : "T") + row.key;
        const std::string menu = run.run("{F10}" + open + answers.keys);
        EXPECT_EQ(dumpRow(menu, 1), padded(row.menu == StudyMenu::First ? kMenu1 : kMenu2));
        const StudyResult result = computeStudy(row, c.days, answers.chosen, context);
        const float expected = storedValuesOf(row.drawing, result, c.lastDay())[static_cast<std::size_t>(c.lastDay())];
        const std::string cursor = run.run("{F10}" + open + answers.keys + "{Esc}D");
        EXPECT_EQ(dumpText(cursor, 1, 66, 14), techField(expected));
    }
}

TEST(MenuStudiesScenario, EachStudyShowsItsPromptsDrawsAndFillsTheDataCursor) {
    ChartRun run(chartSettings("GOOG"));
    const std::vector<std::uint8_t> plain = run.pixels("{F10}");
    for (const MenuStudyCase& study : menuStudyCases()) {
        SCOPED_TRACE(study.label);
        std::string keys = "{F10}" + study.open + "{text s0.txt}";
        for (std::size_t k = 0; k < study.prompts.size(); ++k)
            keys += study.prompts[k].answer + "{text s" + std::to_string(k + 1) + ".txt}";
        run.run(keys + "{pixels p.bin}{Esc}D");
        const std::string cursor = run.file("t.txt");
        EXPECT_EQ(dumpText(cursor, 1, 60, 6), "Tech =");
        EXPECT_EQ(dumpText(cursor, 1, 66, 14), techField(study.lastValue));

        for (std::size_t k = 0; k < study.prompts.size(); ++k) {
            const std::string shown = run.file("s" + std::to_string(k) + ".txt");
            EXPECT_EQ(dumpRow(shown, 1), padded(study.title)) << "prompt " << k;
            EXPECT_EQ(dumpRow(shown, 2), padded(study.prompts[k].row2)) << "prompt " << k;
        }
        const std::string after = run.file("s" + std::to_string(study.prompts.size()) + ".txt");
        EXPECT_EQ(dumpRow(after, 1), padded(*study.menu));
        EXPECT_EQ(dumpRow(after, 2), padded(study.row2After));
        EXPECT_NE(areaOf(readPixels(run, "p.bin"), study.drawnIn), areaOf(plain, study.drawnIn)) << "something drawn";
    }
}

TEST(MenuStudiesScenario, EscAtEachPromptDrawsNothingAndShowsTheMenuAgain) {
    ChartRun run(chartSettings("GOOG"));
    const std::vector<std::uint8_t> plain = run.pixels("{F10}");
    for (const MenuStudyCase& study : menuStudyCases()) {
        if (study.prompts.empty()) continue;
        SCOPED_TRACE(study.label);
        // Esc at prompt k after the answers before it, again and again from the menu.
        std::string keys = "{F10}" + study.open.substr(0, study.open.size() - 1);
        const std::string key = study.open.substr(study.open.size() - 1);
        for (std::size_t k = 0; k < study.prompts.size(); ++k) {
            keys += key;
            for (std::size_t j = 0; j < k; ++j) keys += study.prompts[j].answer;
            keys += "{Esc}{pixels e" + std::to_string(k) + ".bin}{text e" + std::to_string(k) + ".txt}";
        }
        run.run(keys);
        for (std::size_t k = 0; k < study.prompts.size(); ++k) {
            const std::string dump = run.file("e" + std::to_string(k) + ".txt");
            EXPECT_EQ(dumpRow(dump, 1), padded(*study.menu)) << "Esc at prompt " << k;
            EXPECT_EQ(dumpRow(dump, 2), padded("")) << "Esc at prompt " << k;
            EXPECT_EQ(areaOf(readPixels(run, "e" + std::to_string(k) + ".bin"), kBelowPrompts),
                      areaOf(plain, kBelowPrompts))
                << "Esc at prompt " << k << " drew something";
        }
    }
}

TEST(MenuStudiesScenario, CandleBodiesHaveTheirColoursAndTheWicksTheChartColour) {
    const testing::Charted& c = charted();
    ChartRun run(chartSettings("GOOG"));
    const std::vector<std::uint8_t> pixels = run.pixels("{F10}TC");
    const Frame price = priceFrame(c.scale);
    int rising = 0, falling = 0, wicks = 0;
    for (int day = 1; day <= c.lastDay(); ++day) {
        const PriceRecord& record = c.days[static_cast<std::size_t>(day - 1)];
        const float x = c.scale.barX(day);
        const int open = price.map(x, record.open).y, close = price.map(x, record.close).y;
        const int high = price.map(x, record.high).y;
        const int column = price.map(x, record.close).x;
        if (std::abs(open - close) < 3) continue;
        const int middle = (open + close) / 2;
        const int expected = candleBodyOf(record) == CandleBody::Rising ? kFirstTech : kSecondTech;
        EXPECT_EQ(pixelAt(pixels, column, middle), expected) << "day " << day;
        (expected == kFirstTech ? rising : falling)++;
        if (std::min(open, close) - high >= 2) {
            EXPECT_EQ(pixelAt(pixels, column, high), kMainChart) << "wick of day " << day;
            ++wicks;
        }
    }
    EXPECT_GT(rising, 10);
    EXPECT_GT(falling, 10);
    EXPECT_GT(wicks, 10);
}

TEST(MenuStudiesScenario, RedrawRemovesCandlesEnvelopeAndPointAndFigure) {
    ChartRun run(chartSettings("GOOG"));
    const std::vector<std::uint8_t> plain = run.pixels("{F10}");
    struct RedrawCase {
        const char* keys;
        const std::string* menu;
    };
    for (const RedrawCase& c : {RedrawCase{"{F10}TC", &kMenu1}, RedrawCase{"{F10}T2E{Enter}{Enter}", &kMenu2},
                                RedrawCase{"{F10}T2P{Enter}{Enter}", &kMenu2}}) {
        SCOPED_TRACE(c.keys);
        EXPECT_NE(areaOf(run.pixels(c.keys), kPricePane), areaOf(plain, kPricePane)) << "drawn";
        EXPECT_EQ(areaOf(run.pixels(std::string(c.keys) + "{Alt-R}"), kPricePane), areaOf(plain, kPricePane))
            << "gone after the redraw";
        EXPECT_EQ(dumpRow(run.file("t.txt"), 1), padded(*c.menu));
    }
}

// Answers the reader refuses, or that leave no day to compute: nothing drawn, row 2
// cleared, the menu again. An answer that reads 0 (0 itself, or text) takes the default.
TEST(MenuStudiesScenario, BadCountsDrawNothingOrTakeTheDefault) {
    const testing::Charted& c = charted();
    ChartRun run(chartSettings("GOOG"));
    const std::vector<std::uint8_t> plain = run.pixels("{F10}T2");
    struct CountCase {
        const char* keys;  // from menu 2
        bool draws;
        float lastValue;  // when it draws
    };
    const float percentR14 = williamsPercentR(c.days, 14).back();
    const float box = static_cast<float>(defaultBoxSize(c.scale.chartBottom, c.scale.chartTop));
    const float neverTurning = pointAndFigure(c.closes(), box, 1'000'000'000).extremes.back();
    const CountCase cases[] = {
        {"R0{Enter}", true, percentR14},
        {"RABC{Enter}", true, percentR14},
        {"R-5{Enter}", false, 0},
        {"R151{Enter}", false, 0},
        {"R150{Enter}", true, williamsPercentR(c.days, 150).back()},
        {"V1{Enter}", false, 0},    // one return has no spread
        {"V150{Enter}", false, 0},  // n + 1 closes needed
        {"D76{Enter}", false, 0},   // the index needs 2n days
        {"S140{Enter}20{Enter}{Enter}", false, 0},
        {"O30{Enter}10{Enter}", false, 0},  // a short count not below the long one
        {"O10{Enter}10{Enter}", false, 0},
        {"M12{Enter}-26{Enter}", false, 0},
        {"E20{Enter}-5{Enter}", false, 0},
        {"E20{Enter}9E99{Enter}", false, 0},          // bands beyond any price
        {"P{Enter}9E99{Enter}", true, neverTurning},  // one column that never turns
        {"P-1{Enter}", false, 0},
        {"P1000{Enter}{Enter}", false, 0},  // a box larger than every move: no column
    };
    for (const CountCase& count : cases) {
        SCOPED_TRACE(count.keys);
        const std::string dump = run.run("{F10}T2" + std::string(count.keys) + "{pixels p.bin}");
        EXPECT_EQ(dumpRow(dump, 1), padded(kMenu2));
        EXPECT_EQ(dumpRow(dump, 2), padded(""));
        const bool drew = areaOf(readPixels(run, "p.bin"), kBelowPrompts) != areaOf(plain, kBelowPrompts);
        EXPECT_EQ(drew, count.draws);
        if (count.draws) {
            EXPECT_EQ(dumpText(run.run("{F10}T2" + std::string(count.keys) + "{Esc}D"), 1, 66, 14),
                      techField(count.lastValue));
        }
    }
}

TEST(MenuStudiesScenario, SpreadRefusesMissingAndEmptyFilesAndLeavesThem) {
    ChartRun run(chartSettings("GOOG"));
    run.writeData("EMPTY.VSL", "");
    const std::vector<std::uint8_t> plain = run.pixels("{F10}T");
    for (const char* ticker : {"NOSUCH", "EMPTY"}) {
        SCOPED_TRACE(ticker);
        const std::string dump = run.run("{F10}TS" + std::string(ticker) + "{Enter}{text shown.txt}{pixels p.bin}");
        EXPECT_EQ(dumpRow(run.file("shown.txt"), 2), padded("File not found")) << "while it waits";
        EXPECT_EQ(dumpRow(dump, 1), padded(kMenu1));
        EXPECT_EQ(dumpRow(dump, 2), padded(""));
        EXPECT_EQ(areaOf(readPixels(run, "p.bin"), kBelowPrompts), areaOf(plain, kBelowPrompts));
    }
    EXPECT_TRUE(std::filesystem::exists(run.dir / "DATA" / "EMPTY.VSL")) << "the empty file is left as it was";
    EXPECT_EQ(std::filesystem::file_size(run.dir / "DATA" / "EMPTY.VSL"), 0u);
    // A series of another time (the MSFT sample ends before GOOG's) leaves no day: said so,
    // and nothing is drawn.
    const std::string apart = run.run("{F10}TSMSFT{Enter}{text shown.txt}{pixels p.bin}");
    EXPECT_EQ(dumpRow(run.file("shown.txt"), 2), padded("No dates in common with MSFT")) << "while it waits";
    EXPECT_EQ(dumpRow(apart, 1), padded(kMenu1));
    EXPECT_EQ(dumpRow(apart, 2), padded(""));
    EXPECT_EQ(areaOf(readPixels(run, "p.bin"), kBelowPrompts), areaOf(plain, kBelowPrompts));
    // Against itself: a difference of 0 on every day.
    EXPECT_EQ(dumpText(run.run("{F10}TSGOOG{Enter}{Enter}{Esc}D"), 1, 66, 14), techField(0));
}

TEST(MenuStudiesScenario, AccumulationWithoutVolumeSaysSoAndDrawsNothing) {
    std::vector<PriceRecord> days = testing::sampleSeries();
    days.resize(40);
    for (PriceRecord& day : days) day.volume = 0;
    ChartRun run(chartSettings("NOVOL"));
    run.writeData("NOVOL.VSL", encodePriceRecords(days));
    const std::vector<std::uint8_t> before = run.pixels("{F10}T2");
    const std::string dump = run.run("{F10}T2A{pixels p.bin}");
    EXPECT_EQ(dumpRow(dump, 1), padded(kMenu2));
    EXPECT_EQ(dumpRow(dump, 2), padded("Sorry no volume data was found."));
    EXPECT_EQ(areaOf(readPixels(run, "p.bin"), kBelowPrompts), areaOf(before, kBelowPrompts));
}

// A weekly or monthly chart folds the second series into its own bars too, and its
// volatility is made yearly by the square root of the bars in a year.
TEST(MenuStudiesScenario, WeeklyAndMonthlyChartSpreadAndVolatility) {
    struct Case {
        int mode;
        BarPeriod period;
        double yearFactor;
        const char* volatilityKeys;
        int volatilityCount;
    };
    for (const Case& mode : {Case{2, BarPeriod::Week, std::sqrt(52.0), "{F10}T2V10{Enter}{Esc}D", 10},
                             Case{3, BarPeriod::Month, std::sqrt(12.0), "{F10}T2V3{Enter}{Esc}D", 3}}) {
        SCOPED_TRACE(mode.mode);
        ChartRun run(chartSettings("GOOG", "", "", ".VSL", mode.mode));
        // A second series: GOOG's days at twice the price, without their Fridays.
        const std::vector<PriceRecord> all = testing::sampleSeries();
        std::string bytes;
        std::vector<PriceRecord> other;
        for (PriceRecord day : all) {
            if ((day.day + 5) % 7 == 6) continue;  // day 1 (01/01/83) was a Saturday: this is a Friday
            day.open *= 2, day.high *= 2, day.low *= 2, day.close *= 2;
            other.push_back(day);
            std::uint8_t record[kPriceRecordSize];
            encodePriceRecord(day, record);
            bytes.append(reinterpret_cast<const char*>(record), sizeof record);
        }
        run.writeData("TWICE.VSL", bytes);
        const testing::Charted& c = charted();
        const std::vector<PriceRecord> bars = foldIntoPeriods(c.days, 0, mode.period).bars;
        const std::vector<PriceRecord> otherBars = foldIntoPeriods(other, 0, mode.period).bars;
        const DayValues ratio = spread(bars, otherBars, SpreadKind::Ratio);
        ASSERT_TRUE(hasValue(ratio.back()));
        EXPECT_EQ(dumpText(run.run("{F10}TSTWICE{Enter}R{Enter}{Esc}D"), 1, 66, 14), techField(ratio.back()));
        std::vector<float> barCloses;
        for (const PriceRecord& bar : bars) barCloses.push_back(bar.close);
        const DayValues volatility = historicalVolatility(barCloses, mode.volatilityCount, mode.yearFactor);
        ASSERT_TRUE(hasValue(volatility.back()));
        EXPECT_EQ(dumpText(run.run(mode.volatilityKeys), 1, 66, 14), techField(volatility.back()));
    }
}

// A chart that ends on a Wednesday ends its last week and month there: the second series'
// last bar must cover the same days, not the rest of the week or month after them.
TEST(MenuStudiesScenario, ASpreadOnAChartEndingWithinAWeekOrMonthMeetsTheSameDays) {
    for (const int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        ChartRun run(chartSettings("GOOG", "03/13/08", "09/17/08", ".VSL", mode));
        run.writeData("COPY.VSL", vsl::testing::readFile(vsl::testing::sourceDir() / "sample" / "GOOG.VSL"));
        const std::string cursor = run.run("{F10}TSCOPY{Enter}R{Enter}{Esc}D");
        EXPECT_EQ(dumpText(cursor, 1, 16, 8), "09/17/08");
        EXPECT_EQ(dumpText(cursor, 1, 66, 14), techField(1));
    }
}

// Ten days stay ten daily bars in weekly and monthly mode; the chart of them is dated,
// and its studies worked out, as the daily bars they are.
TEST(MenuStudiesScenario, ASeriesTooShortToFoldChartsAndStudiesItsDaysInEveryMode) {
    std::vector<PriceRecord> days = testing::sampleSeries();
    days.resize(10);
    const std::string bytes = encodePriceRecords(days);
    ChartRun daily(chartSettings("SHORT"));
    daily.writeData("SHORT.VSL", bytes);
    const std::string dailyDates = dumpRow(daily.run("{F10}"), 18);
    const std::string dailyVolatility = dumpText(daily.run("{F10}T2V3{Enter}{Esc}D"), 1, 66, 14);
    ASSERT_NE(dailyVolatility, techField(0));
    for (const int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        ChartRun run(chartSettings("SHORT", "", "", ".VSL", mode));
        run.writeData("SHORT.VSL", bytes);
        EXPECT_EQ(dumpRow(run.run("{F10}"), 18), dailyDates) << "mm/dd under daily bars";
        EXPECT_EQ(dumpText(run.run("{F10}T2V3{Enter}{Esc}D"), 1, 66, 14), dailyVolatility) << "a year of days";
        // Against itself, day by day: each day meets its own close, none another day's.
        for (const char* keys : {"{F10}TSSHORT{Enter}R{Enter}{Esc}D", "{F10}TSSHORT{Enter}R{Enter}{Esc}D{Left}{Left}"})
            EXPECT_EQ(dumpText(run.run(keys), 1, 66, 14), techField(1)) << keys;
    }
}

}  // namespace
}  // namespace vsl::chart
