// Several study panes, run by the program itself on the GOOG sample (its last 150 days):
// RSI, then N and MACD, then N and the volume bars open three panes under a shorter price
// pane; each pane has its own frame line and study, the data cursor steps "Tech =" through
// them, R puts the shorter price pane back and leaves the panes, a pan draws every pane
// again, and a study set kept with its panes opens them on the next chart.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "chart/display/chart_frames.h"
#include "chart/display/pane_layout.h"
#include "chart/studies/defined_days.h"
#include "chart/studies/macd.h"
#include "chart/studies/rsi.h"
#include "chart/study_screens/study_frames.h"
#include "shared/settings.h"
#include "tests/scenario/vistrel_chart_support.h"
#include "tests/studies/charted_sample.h"

namespace vsl::chart {
namespace {

using testing::charted;
using testing::kFirstTech;
using testing::kMainChart;
using testing::padded;
using testing::techField;
using vsl::testing::ChartRun;
using vsl::testing::chartSettings;
using vsl::testing::dumpRow;
using vsl::testing::pixelAt;

const int kBorder = kDefaultColours[ColourItem::chartBorderColor];
const std::string kThreePanes = "{F10}TR14{Enter}N2M{Enter}{Enter}{Enter}N{Esc}V";

float last(std::span<const float> line) { return hasValue(line.back()) ? line.back() : 0.0f; }

ChartScale scaleWithPanes(int panes) {
    ChartScale scale = charted().scale;
    scale.studyPanes = panes;
    return scale;
}

// A full-width rule of the chart frame on every row of `rows`, and none on the rows of
// the single pane's layout that the three panes do not use.
void expectRules(const std::vector<std::uint8_t>& pixels, const std::vector<int>& rows) {
    for (const int row : rows)
        for (const int x : {2, 300, 620}) EXPECT_EQ(pixelAt(pixels, x, row), kBorder) << "rule at " << row;
}

std::vector<int> threePaneRules() {
    const PaneLayout layout = paneLayout(3);
    return {layout.dateStripTop, layout.plots[0].y1 - 1, layout.plots[1].y1 - 1, layout.plots[2].y1 - 1};
}

std::vector<std::uint8_t> rowsOf(const std::vector<std::uint8_t>& pixels, int first, int last) {
    return {pixels.begin() + first * 640, pixels.begin() + (last + 1) * 640};
}

// The studies in their panes: RSI's last point in the first, MACD's pane under it, the
// volume bar of the last day in the third; the bars in the shorter price pane.
void expectThePanes(const std::vector<std::uint8_t>& pixels) {
    const testing::Charted& c = charted();
    const ChartScale scale = scaleWithPanes(3);
    const float x = c.scale.barX(c.lastDay());
    const float rsi = last(relativeStrengthIndex(c.closes(), 14).values);
    const PixelPoint rsiPoint = studyPlotFrame(studyPane(scale, 1), -2, 102).map(x, rsi);
    EXPECT_EQ(pixelAt(pixels, rsiPoint.x, rsiPoint.y), kFirstTech) << "RSI in the first pane";

    const Viewport macdPane = studyPane(scale, 2);
    int macdPixels = 0;
    for (int y = macdPane.y1; y <= macdPane.y2; ++y)
        for (int px = 100; px <= 590; ++px) macdPixels += pixelAt(pixels, px, y) == kFirstTech;
    EXPECT_GT(macdPixels, 100) << "MACD's lines in the second pane";

    const Viewport volumePane = studyPane(scale, 3);
    const PixelPoint foot = studyPlotFrame(volumePane, 0, 1).map(x, 0);
    EXPECT_EQ(foot.y, volumePane.y2);
    EXPECT_EQ(pixelAt(pixels, foot.x, foot.y), kMainChart) << "the last day's volume bar in the third pane";

    const PriceRecord& lastDay = c.days.back();
    const PixelPoint high = priceFrame(scale).map(x, lastDay.high);
    EXPECT_LE(high.y, pricePane(scale).y2);
    EXPECT_EQ(pixelAt(pixels, high.x, high.y), kMainChart) << "the last bar in the shorter price pane";
}

TEST(StudyPanesScenario, RsiMacdAndVolumeOpenThreePanes) {
    ChartRun run(chartSettings("GOOG"));
    const std::vector<std::uint8_t> pixels = run.pixels(kThreePanes);
    expectRules(pixels, threePaneRules());
    EXPECT_NE(pixelAt(pixels, 300, 233), kBorder) << "the single pane's rule is gone";
    expectThePanes(pixels);
    // The date labels moved up with the price pane's bottom edge.
    const std::string dump = run.file("t.txt");
    EXPECT_NE(dumpRow(dump, paneLayout(3).dateTextRow), padded(""));
    EXPECT_EQ(dumpRow(dump, 18), padded(""));
}

TEST(StudyPanesScenario, TheCursorStepsThroughThePanesStudies) {
    const testing::Charted& c = charted();
    const float rsi = last(relativeStrengthIndex(c.closes(), 14).values);
    const float macd = last(movingAverageConvergence(c.closes(), {12, 26, 9}).macd);
    const float volume = c.days.back().volume;
    const struct {
        const char* steps;
        std::string shown;
    } cases[] = {
        {"", "Tech =" + techField(macd)},  // the last study drawn from a menu
        {"{Down}", "RSI  =" + techField(rsi)},
        {"{Down}{Down}", "MACD =" + techField(macd)},
        {"{Down}{Down}{Down}", "Vol  =" + techField(volume)},
        {"{Down}{Down}{Down}{Down}", "Tech =" + techField(macd)},
        {"{Up}", "Vol  =" + techField(volume)},
        {"{Down}{Left}{Right}", "RSI  =" + techField(rsi)},  // the choice stays as the cursor moves
    };
    ChartRun run(chartSettings("GOOG"));
    for (const auto& step : cases) {
        SCOPED_TRACE(step.steps);
        const std::string row1 = dumpRow(run.run(kThreePanes + "D" + step.steps), 1);
        EXPECT_EQ(row1.substr(59, 20), step.shown);
    }
    // The cursor stays in the price pane: its column has nothing of its colour under it.
    const std::vector<std::uint8_t> plain = run.pixels(kThreePanes);
    const std::vector<std::uint8_t> cursor = run.pixels(kThreePanes + "D{Down}");
    const int below = pricePane(scaleWithPanes(3)).y2 + 1;
    EXPECT_EQ(rowsOf(cursor, below, 347), rowsOf(plain, below, 347));
    EXPECT_NE(rowsOf(cursor, 48, below - 1), rowsOf(plain, 48, below - 1));
}

// A click opens the data cursor on the shorter price pane only: under it (the date strip,
// rows that were the price pane's with one study pane) it is on no bar.
TEST(StudyPanesScenario, AClickIsOnABarOnlyInTheShorterPricePane) {
    ChartRun run(chartSettings("GOOG"));
    const int bottom = pricePane(scaleWithPanes(3)).y2;
    EXPECT_EQ(dumpRow(run.run(kThreePanes + "{click 300 " + std::to_string(bottom) + "}"), 1).substr(9, 6), "Date: ");
    EXPECT_EQ(dumpRow(run.run(kThreePanes + "{click 300 " + std::to_string(bottom + 1) + "}"), 1).substr(0, 4), "Tech");
    EXPECT_EQ(dumpRow(run.run(kThreePanes + "{click 300 230}"), 1).substr(0, 4), "Tech") << "RSI's pane";
}

// M draws over the volume in its pane and is read there as the pane's study.
TEST(StudyPanesScenario, TheVolumeAverageIsReadInTheVolumesPane) {
    ChartRun run(chartSettings("GOOG"));
    EXPECT_EQ(dumpRow(run.run("{F10}M{Enter}D{Down}"), 1).substr(59, 6), "MVA  =");
    EXPECT_EQ(dumpRow(run.run("{F10}M{Esc}D{Down}"), 1).substr(59, 6), "Vol  =") << "Esc draws no average";
}

TEST(StudyPanesScenario, RedrawRestoresTheShorterPriceAndLeavesThePanes) {
    ChartRun run(chartSettings("GOOG"));
    const std::vector<std::uint8_t> plain = run.pixels(kThreePanes);
    const std::vector<std::uint8_t> averaged = run.pixels(kThreePanes + "TA20{Enter}{Esc}");
    const std::vector<std::uint8_t> redrawn = run.pixels(kThreePanes + "TA20{Enter}{Esc}R");
    const int imageFoot = chartImageArea(scaleWithPanes(3)).y2;
    EXPECT_NE(rowsOf(averaged, 48, imageFoot), rowsOf(plain, 48, imageFoot)) << "the average drawn";
    EXPECT_EQ(rowsOf(redrawn, 48, imageFoot), rowsOf(plain, 48, imageFoot)) << "and gone";
    // The replaced study panes are left as they were, RSI's over the volume drawn with the chart.
    EXPECT_EQ(rowsOf(redrawn, imageFoot + 1, 349), rowsOf(plain, imageFoot + 1, 349));
}

TEST(StudyPanesScenario, APanDrawsEveryPaneAgain) {
    ChartRun run(chartSettings("GOOG"));
    const std::vector<std::uint8_t> panned = run.pixels(kThreePanes + "{Left}");
    expectRules(panned, threePaneRules());
    // The shown bars are other days now, so the panes are drawn for them: RSI over the
    // new days in the first, volume in the third.
    const std::string row1 = dumpRow(run.run(kThreePanes + "{Left}D{Down}{Down}{Down}"), 1);
    EXPECT_EQ(row1.substr(59, 6), "Vol  =");
    EXPECT_EQ(dumpRow(run.run(kThreePanes + "{Left}D{Down}"), 1).substr(59, 6), "RSI  =");
}

TEST(StudyPanesScenario, ASetKeptWithItsPanesOpensThemOnTheNextChart) {
    ChartRun run(chartSettings("GOOG"));
    run.run("{F10}TR14{Enter}N2M{Enter}{Enter}{Enter}W{Enter}");
    EXPECT_NE(run.file("DATA/GOOG.SET").find("pane=2"), std::string::npos) << run.file("DATA/GOOG.SET");
    const std::vector<std::uint8_t> pixels = run.pixels("{F10}");
    const PaneLayout layout = paneLayout(2);
    expectRules(pixels, {layout.dateStripTop, layout.plots[0].y1 - 1, layout.plots[1].y1 - 1});
    EXPECT_EQ(dumpRow(run.run("{F10}D{Down}{Down}"), 1).substr(59, 6), "MACD =");
}

// N in either menu with three panes open is refused on row 2; the next study replaces
// the lowest pane, and a second N takes a first one back.
TEST(StudyPanesScenario, NSaysWhatTheNextStudyDoes) {
    ChartRun run(chartSettings("GOOG"));
    EXPECT_EQ(dumpRow(run.run("{F10}TN"), 2), padded("The next study opens a new pane."));
    EXPECT_EQ(dumpRow(run.run("{F10}T2NN"), 2), padded("The next study replaces the lowest pane."));
    EXPECT_EQ(dumpRow(run.run(kThreePanes + "TN"), 2),
              padded("Sorry, three study panes are the most: the next study replaces the lowest."));
    const std::vector<std::uint8_t> pixels = run.pixels(kThreePanes + "TNR14{Enter}");
    expectRules(pixels, threePaneRules());
    const std::string row1 = dumpRow(run.run(kThreePanes + "TNR14{Enter}{Esc}D{Down}{Down}{Down}"), 1);
    EXPECT_EQ(row1.substr(59, 6), "RSI  =") << "RSI took the volume's pane";
}

}  // namespace
}  // namespace vsl::chart
