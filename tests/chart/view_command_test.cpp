// Pan and zoom at the chart menu, in-process: a moved chart is the chart a load of those
// days draws (bars, header, labels, volume, kept lines and a study drawn after), the ends
// beep and leave the chart alone, weekly charts move over whole weeks.
#include "chart/shell/view_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/display/chart_frames.h"
#include "chart/display/chart_places.h"
#include "chart/display/extreme_prices.h"
#include "chart/display/redraw_chart.h"
#include "chart/loading/kept_lines_file.h"
#include "chart/loading/load_series.h"
#include "chart/loading/period_fold.h"
#include "chart/shell/command_loop.h"
#include "chart/study_screens/chart_build.h"
#include "chart/study_screens/study_panes.h"
#include "chart/study_screens/study_runs.h"
#include "chart/study_screens/volume_pane.h"
#include "shared/calendar.h"
#include "tests/chart/chart_test_support.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/temp_dir.h"

namespace vsl::chart {
namespace {

std::vector<std::uint8_t> framePixels(const Machine& machine) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) pixels.push_back(machine.display().pixel(x, y));
    return pixels;
}

std::string rowText(const Display& display, int row) {
    std::string text;
    for (int column = 1; column <= 80; ++column) text += static_cast<char>(display.shownCell(row, column).character);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct ViewCommand : ::testing::Test {
    vsl::testing::TempDir dir;
    vsl::testing::FakeFrontend frontend;
    Machine machine{frontend};
    VistrelState state;
    std::vector<PriceRecord> fileDays;

    ViewCommand() {
        std::vector<PriceRecord> days = testing::weekdays(2000, 400);
        for (std::size_t k = 0; k < days.size(); ++k) {
            // Prices that wander, so every window has its own scale.
            const float close = 50 + 20 * std::sin(static_cast<float>(k) / 23.0f) + static_cast<float>(k % 7);
            days[k] = testing::dayAt(days[k].day, close, static_cast<float>(1000 + 37 * (k % 11)),
                                     static_cast<float>(500 + 13 * (k % 17)));
        }
        vsl::testing::writeFile(dir / "T.VSL", encodePriceRecords(days));
        fileDays = days;
        KeptLine line;
        line.from = ChartPlace{static_cast<double>(days[300].day), 55};
        line.to = ChartPlace{static_cast<double>(days[380].day), 70};
        line.colour = 13;  // no other drawing's colour
        vsl::testing::writeFile(dir / "T.LIN", keptLinesText(std::span<const KeptLine>(&line, 1)));
    }

    // The chart of T as F10 builds it from these begin and end texts.
    void chart(const std::string& begin, const std::string& end, ChartMode mode = ChartMode::Daily) {
        state.forgetChart();
        state.colours = kDefaultColours;
        state.chartMode = mode;
        state.configDir = dir.path().string() + "/";
        state.field(kDataPath) = dir.path().string() + "/";
        state.field(kExtension) = ".VSL";
        state.field(kTicker) = "T";
        state.field(kBeginAt) = begin;
        state.field(kEndAt) = end;
        SeriesLoad load = loadTickerSeries(machinePathContext(machine, state.configDir), state.field(kDataPath), "T",
                                           ".VSL", begin, end);
        ASSERT_TRUE(load.ok()) << load.refusal;
        state.priceSeries = std::move(load.series);
        state.chartScale = load.scale;
        state.firstRecord = load.firstRecord;
        ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop);
    }
    Screen move(ViewMove step) { return moveView(machine, state, step); }
    void drawAverage() {
        frontend.type("20\r");
        runStudy(machine, state, studyEntry(StudyId::SimpleAverage), Screen::LoopTop);
    }
};

TEST_F(ViewCommand, AMovedChartIsTheChartOfThoseDays) {
    chart("", "");                                        // the last 150 of 400 days: records 251..400
    ASSERT_EQ(move(ViewMove::Earlier), Screen::LoopTop);  // 37 days back: 214..363
    ASSERT_EQ(move(ViewMove::ZoomIn), Screen::LoopTop);   // 75 days: 289..363
    drawAverage();
    const std::vector<std::uint8_t> moved = framePixels(machine);
    const std::string header = rowText(machine.display(), 3);
    const float tech = state.studyValues.at(40);
    ASSERT_NE(tech, 0) << "the average was drawn";
    ASSERT_EQ(state.keptLines.size(), 1u);

    chart("112", "38");  // positions from the end: records 289..363
    drawAverage();
    EXPECT_EQ(rowText(machine.display(), 3), header);
    EXPECT_EQ(state.studyValues.at(40), tech);
    EXPECT_TRUE(framePixels(machine) == moved) << "bars, labels, volume, kept line and average as loaded";
}

constexpr std::ptrdiff_t kBelowMenuRows = 45 * 640;
constexpr std::ptrdiff_t kStudyPaneRows = 252 * 640;

// The studies on the chart are drawn again for the new bars, as the same studies drawn on
// a chart loaded with those days; R then shows the chart without them, as after any build.
TEST_F(ViewCommand, TheStudiesOnTheChartAreDrawnAgainForTheView) {
    auto drawStudies = [&] {
        drawAverage();
        frontend.type("\r\r\r");
        runStudy(machine, state, studyEntry(StudyId::ConvergenceDivergence), Screen::LoopTop);
    };
    chart("", "");
    drawStudies();
    ASSERT_EQ(state.studiesDrawn.size(), 2u);
    ASSERT_EQ(move(ViewMove::Earlier), Screen::LoopTop);
    ASSERT_EQ(move(ViewMove::ZoomIn), Screen::LoopTop);
    EXPECT_EQ(state.studiesDrawn.size(), 2u);
    const std::vector<std::uint8_t> moved = framePixels(machine);
    const float tech = state.studyValues.at(60);
    redrawChart(machine, state);
    const std::vector<std::uint8_t> redrawn = framePixels(machine);

    chart("112", "38");
    const std::vector<std::uint8_t> plain = framePixels(machine);
    drawStudies();
    EXPECT_EQ(state.studyValues.at(60), tech) << "the last study's values for the data cursor";
    // Below the menu rows (which hold what was typed): the same chart with the same studies.
    const std::vector<std::uint8_t> loaded = framePixels(machine);
    EXPECT_TRUE(std::equal(loaded.begin() + kBelowMenuRows, loaded.end(), moved.begin() + kBelowMenuRows));
    EXPECT_FALSE(plain == moved);
    // Redraw puts back the price pane's picture taken before the studies.
    EXPECT_TRUE(
        std::equal(redrawn.begin() + kBelowMenuRows, redrawn.begin() + kStudyPaneRows, plain.begin() + kBelowMenuRows));
}

// The open interest and the average of volume are not studies of the table, yet a moved
// chart shows them again in their panes, as on a chart loaded with those days, and the data
// cursor reads them there.
TEST_F(ViewCommand, TheOpenInterestAndTheAverageOfVolumeAreDrawnAgainForTheView) {
    auto drawPaneStudies = [&] {
        drawOpenInterestPane(machine, state, 1);
        ASSERT_EQ(openStudyPanes(machine, state, 2), Screen::LoopTop);  // the open interest drawn again
        drawVolumePane(machine, state, 2);
        frontend.type("5\r");
        drawVolumeAveragePane(machine, state, 2);
    };
    auto paneNames = [&] { return state.paneReadouts[0].name + " " + state.paneReadouts[1].name; };
    chart("", "");
    drawPaneStudies();
    ASSERT_EQ(paneNames(), "OI MVA");
    ASSERT_EQ(move(ViewMove::Earlier), Screen::LoopTop);
    ASSERT_EQ(move(ViewMove::ZoomIn), Screen::LoopTop);
    const std::vector<std::uint8_t> moved = framePixels(machine);
    EXPECT_EQ(paneNames(), "OI MVA");
    const float average = state.paneReadouts[1].on(state.priceSeries, 40);
    const float openInterest = state.paneReadouts[0].on(state.priceSeries, 40);

    chart("112", "38");
    drawPaneStudies();
    EXPECT_EQ(state.paneReadouts[1].on(state.priceSeries, 40), average);
    EXPECT_EQ(state.paneReadouts[0].on(state.priceSeries, 40), openInterest);
    const std::vector<std::uint8_t> loaded = framePixels(machine);
    EXPECT_TRUE(std::equal(loaded.begin() + kBelowMenuRows, loaded.end(), moved.begin() + kBelowMenuRows));

    // A study drawn into the pane takes it from the average: the chart drawn again leaves it out.
    drawVolumePane(machine, state, 2);
    ASSERT_EQ(move(ViewMove::Earlier), Screen::LoopTop);
    EXPECT_EQ(paneNames(), "OI Vol");
}

// With the whole history, a 200-day average on a 150-day chart draws from the first bar
// and the data cursor reads the warmed-up values; with the days shown it draws nothing.
TEST_F(ViewCommand, StudiesFromTheWholeHistoryDrawFromTheFirstBar) {
    const std::vector<PriceRecord>& file = fileDays;
    auto plainMean = [&](int record) {  // of the 200 closes up to a record (1-based)
        double sum = 0;
        for (int k = record - 199; k <= record; ++k) sum += file[static_cast<std::size_t>(k - 1)].close;
        return sum / 200;
    };
    auto drawLongAverage = [&] {
        frontend.type("200\r");
        runStudy(machine, state, studyEntry(StudyId::SimpleAverage), Screen::LoopTop);
    };
    chart("", "");
    drawLongAverage();
    EXPECT_TRUE(state.studiesDrawn.empty()) << "the days shown are too few";

    state.studiesUseHistory = true;
    chart("", "");  // records 251..400
    drawLongAverage();
    ASSERT_EQ(state.studiesDrawn.size(), 1u);
    for (int bar : {1, 75, 150}) EXPECT_NEAR(state.studyValues.at(bar), plainMean(250 + bar), 1e-3) << bar;

    ASSERT_EQ(move(ViewMove::Earlier), Screen::LoopTop);  // records 214..363, the average drawn again
    ASSERT_EQ(state.studiesDrawn.size(), 1u);
    for (int bar : {1, 150}) EXPECT_NEAR(state.studyValues.at(bar), plainMean(213 + bar), 1e-3) << bar;

    // The moving average of volume too.
    frontend.type("200\r");
    drawVolumeAverage(machine, state, 1);
    double volumes = 0;
    for (int k = 164; k <= 363; ++k) volumes += file[static_cast<std::size_t>(k - 1)].volume;
    EXPECT_NEAR(state.studyValues.at(150), volumes / 200, 0.5);
    EXPECT_NE(state.studyValues.at(2), 0);
}

TEST_F(ViewCommand, AtTheEndsAndLimitsTheKeyBeepsAndNothingMoves) {
    chart("", "");
    const std::vector<std::uint8_t> before = framePixels(machine);
    for (ViewMove atEnd : {ViewMove::Later, ViewMove::LastBar}) {
        const int beeps = machine.beepCount();
        EXPECT_EQ(move(atEnd), Screen::KeyWait);
        EXPECT_EQ(machine.beepCount(), beeps + 1);
    }
    EXPECT_TRUE(framePixels(machine) == before);

    ASSERT_EQ(move(ViewMove::FirstBar), Screen::LoopTop);
    EXPECT_EQ(state.day(1), state.history.bars[1]);
    EXPECT_EQ(state.dayCount(), 150);
    EXPECT_EQ(move(ViewMove::Earlier), Screen::KeyWait);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(move(ViewMove::ZoomIn), Screen::LoopTop);  // 75, 37, 18, 10
    EXPECT_EQ(state.dayCount(), 10);
    EXPECT_EQ(move(ViewMove::ZoomIn), Screen::KeyWait);
    for (int k = 0; k < 6; ++k) move(ViewMove::ZoomOut);  // 20 ... 400
    EXPECT_EQ(state.dayCount(), 400);
    EXPECT_EQ(move(ViewMove::ZoomOut), Screen::KeyWait);
    // The setup's begin and end are the request, not the view.
    EXPECT_EQ(state.field(kBeginAt), "");
}

TEST_F(ViewCommand, WeeklyChartsMoveOverWholeWeeks) {
    chart("", "", ChartMode::Weekly);  // 150 days: 30 or 31 weeks, the first one partial
    const int weeks = state.dayCount();
    ASSERT_EQ(move(ViewMove::FirstBar), Screen::LoopTop);
    EXPECT_EQ(state.dayCount(), weeks);
    EXPECT_EQ(state.barsMode, ChartMode::Weekly);
    EXPECT_EQ(state.day(1).day, lastDayOfPeriod(2000, BarPeriod::Week)) << "the file's first week";
    EXPECT_NE(rowText(machine.display(), 3).find("Weekly"), std::string::npos);
    ASSERT_EQ(move(ViewMove::LastBar), Screen::LoopTop);
    // At the end: the file's last weeks, folded whole.
    const int lastWeek = state.history.barCount();
    EXPECT_EQ(state.history.view, (ChartView{lastWeek - weeks + 1, weeks}));
}

// Whether the line's colour is on the pixel a chart place maps to in the price pane as
// drawn now (or on one beside it: the line's last step may stop a pixel short).
bool drawnAt(const Machine& machine, const VistrelState& state, ChartPlace place, int colour) {
    const ChartAxes axes{std::span<const PriceRecord>(state.priceSeries).subspan(1), state.chartScale};
    const WorldPlace world = worldOfPlace(axes, place);
    const PixelPoint p = priceFrame(state.chartScale).map(static_cast<float>(world.x), static_cast<float>(world.y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (machine.display().pixel(p.x + dx, p.y + dy) == colour) return true;
    return false;
}

TEST_F(ViewCommand, GSwitchesToTheLogScaleSavesItAndKeptLinesStayOnTheirPrices) {
    chart("", "");
    const std::vector<std::uint8_t> linear = framePixels(machine);
    ASSERT_EQ(switchPriceScale(machine, state), Screen::LoopTop);
    EXPECT_TRUE(state.logPriceScale);
    EXPECT_TRUE(state.chartScale.logarithmic);
    EXPECT_NE(rowText(machine.display(), 3).find("  Log"), std::string::npos);
    EXPECT_NE(vsl::testing::readFile(dir / "vistrel.cfg").find("\",1,0,1\r\n"), std::string::npos);
    // The kept line's ends on the log scale (its second end is past the later views).
    EXPECT_TRUE(drawnAt(machine, state, state.keptLines.at(0).to, 13));
    for (ViewMove step : {ViewMove::Earlier, ViewMove::ZoomIn}) {
        EXPECT_TRUE(drawnAt(machine, state, state.keptLines.at(0).from, 13));
        ASSERT_EQ(move(step), Screen::LoopTop);
        EXPECT_TRUE(state.chartScale.logarithmic);
    }
    EXPECT_TRUE(drawnAt(machine, state, state.keptLines.at(0).from, 13));
    // Drawn on the linear scale's row, the end would be far from it.
    ChartScale linearScale = state.chartScale;
    linearScale.logarithmic = false;
    const ChartAxes axes{std::span<const PriceRecord>(state.priceSeries).subspan(1), state.chartScale};
    const WorldPlace from = worldOfPlace(axes, state.keptLines.at(0).from);
    EXPECT_GT(std::abs(priceFrame(linearScale).map(0, static_cast<float>(from.y)).y -
                       priceFrame(state.chartScale).map(0, static_cast<float>(from.y)).y),
              5);

    chart("", "");  // a new chart of the run keeps the scale
    EXPECT_TRUE(state.chartScale.logarithmic);
    ASSERT_EQ(switchPriceScale(machine, state), Screen::LoopTop);
    EXPECT_TRUE(framePixels(machine) == linear) << "back on the linear scale: the chart as before";
    EXPECT_EQ(vsl::testing::readFile(dir / "vistrel.cfg").find(",1,0,1"), std::string::npos);
}

TEST_F(ViewCommand, ChangeTakesPricesOnTheLogScale) {
    chart("", "");
    ASSERT_EQ(switchPriceScale(machine, state), Screen::LoopTop);
    frontend.type("-5\r40\r80\r");
    enterExtremePrices(machine, state);
    EXPECT_EQ(state.chartScale.chartBottom, 40) << "a low below 0 asked again";
    EXPECT_EQ(state.chartScale.chartTop, 80);
}

}  // namespace
}  // namespace vsl::chart
