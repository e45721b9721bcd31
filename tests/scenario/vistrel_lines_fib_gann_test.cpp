// Fibonacci retracements and Gann fans on the sample chart, drawn in colour 3 (picked
// with the colour picker; nothing else on the chart uses it), checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/core/chart_scale.h"
#include "chart/loading/load_series.h"
#include "shared/number_text.h"
#include "shared/services/machine.h"
#include "tests/scenario/vistrel_lines_support.h"

namespace vsl::testing {
namespace {

constexpr int kFanColour = 3;
const std::string kInColourThree = "{F10}LC++{Enter}";

PixelSet pixelsOfColour(const Pixels& pixels, int colour) {
    PixelSet found;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            if (pixelAt(pixels, x, y) == colour) found.insert({x, y});
    return found;
}

bool nearColour(const Pixels& pixels, double x, double y, int colour) {
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (pixelAt(pixels, cx + dx, cy + dy) == colour) return true;
    return false;
}

TEST(VistrelLinesFib, RetracementLinesAndLabels) {
    LinesRun run;
    ASSERT_TRUE(pixelsOfColour(run.chart(), kFanColour).empty());
    // From the hot spot (305, 125) up to (305, 265): 0% at the second point, 100% at the first.
    const Pixels last =
        run.pixels(kInColourThree + times(8, "{Down}") + "F{text a.txt}{pixels a.bin}" + times(14, "{Up}") + "F");
    EXPECT_EQ(dumpRow(run.file("a.txt"), 2),
              "Locate second point and hit 'F' for Fibonacci lines -" + std::string(27, ' '));
    EXPECT_EQ(pixelAt(run.dump("a.bin"), 306, 223), kRed) << "the first point";
    EXPECT_EQ(dumpRow(run.file("t.txt"), 1).substr(0, 4), "Draw") << "the menu again";

    struct Level {
        const char* label;
        int row;  // 348 - height, the heights being 265 - 140 x percent
    };
    const Level levels[] = {{"0%", 83}, {"23.6%", 116}, {"38.2%", 136}, {"50%", 153}, {"61.8%", 170}, {"100%", 223}};
    PixelSet expected;
    for (const Level& level : levels) {
        for (int x = 8; x <= 549; ++x) expected.insert({x, level.row});
        // The label's cells start at column 553, 7 columns each, from 3 rows above the line.
        const std::string text = level.label;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto& pattern = Machine::glyph8x8(static_cast<std::uint8_t>(text[i]));
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 7; ++c)
                    if (pattern[static_cast<std::size_t>(r)] & (0x80 >> c))
                        expected.insert({553 + 7 * static_cast<int>(i) + c, level.row - 3 + r});
        }
    }
    for (const auto& at : crosshairAt(300, 260)) expected.erase(at);  // its arms turn them to 3 ^ 15
    EXPECT_EQ(pixelsOfColour(last, kFanColour), expected);
}

TEST(VistrelLinesFib, PointsTooCloseKeepTheFirst) {
    LinesRun run;
    const Pixels last = run.pixels(kInColourThree + "F{Up}F");
    EXPECT_TRUE(pixelsOfColour(last, kFanColour).empty());
    EXPECT_EQ(pixelAt(last, 306, 143), kRed) << "the first point stays for the next try";
    EXPECT_EQ(dumpText(run.file("t.txt"), 2, 1, 20), "Locate second point ");
}

// The sample chart's scale, as the chart program builds it from the last 150 days.
chart::ChartScale sampleScale() {
    chart::SeriesLoad series =
        chart::readSeriesFile(sourceDir() / "sample" / "GOOG.VSL", chart::FileKind::Price, "", "", "GOOG");
    EXPECT_TRUE(series.ok());
    chart::ChartScale scale = series.scale;
    scale.computeChartBounds();
    scale.setBarSpacing();
    return scale;
}

// Where a fan line from the hot spot's pixel stands at screen column x: the days the
// columns stand for, times the price steps per day, in rows of the price pane.
double fanRow(const chart::ChartScale& scale, int startX, int startY, double stepsPerDay, double step, int x,
              int direction) {
    const double days = (x - startX) * 567.0 / 586.0 / scale.barSpacing;
    const double price = days * stepsPerDay * step;
    return startY - direction * price * 184.0 / (scale.chartTop - scale.chartBottom);
}

void expectFan(const Pixels& pixels, const chart::ChartScale& scale, PixelPoint start, double step, int direction) {
    const double ratios[] = {1.0 / 8, 1.0 / 4, 1.0 / 3, 1.0 / 2, 1, 2, 3, 4, 8};
    for (const double ratio : ratios) {
        int checked = 0;
        for (int x = start.x + 8; x <= 590; ++x) {
            const double row = fanRow(scale, start.x, start.y, ratio, step, x, direction);
            if (row < 49 || row > 231) break;
            EXPECT_TRUE(nearColour(pixels, x, row, kFanColour)) << ratio << " at " << x << "," << row;
            ++checked;
        }
        EXPECT_GT(checked, 8) << ratio;
    }
    for (const auto& [x, y] : pixelsOfColour(pixels, kFanColour)) {
        EXPECT_TRUE(x >= 4 && x <= 590 && y >= 48 && y <= 232) << "clipped to the price pane: " << x << "," << y;
        EXPECT_GE(x, start.x) << "the fan runs to the right";
        EXPECT_TRUE(direction > 0 ? y <= start.y : y >= start.y) << x << "," << y;
    }
}

TEST(VistrelLinesGann, FanRisesFromTheLowerHalf) {
    const chart::ChartScale scale = sampleScale();
    LinesRun run;
    // Hot spot (105, 155): screen (106, 193), below the pane's middle row. Two dollars a day.
    const Pixels last = run.pixels(kInColourThree + times(20, "{Left}") + times(5, "{Down}") + "G2{Enter}");
    expectFan(last, scale, {106, 193}, 2.0, 1);
    // After ten days the 1x1 line is ten steps (20 dollars) higher.
    const double tenDays = 106 + 10 * scale.barSpacing * 586.0 / 567.0;
    EXPECT_TRUE(nearColour(last, tenDays, 193 - 20 * 184.0 / (scale.chartTop - scale.chartBottom), kFanColour));
    EXPECT_EQ(dumpRow(run.file("t.txt"), 1).substr(0, 4), "Draw") << "the menu again";
}

TEST(VistrelLinesGann, FanFallsFromTheUpperHalfWithTheSuggestedStep) {
    const chart::ChartScale scale = sampleScale();
    const float suggested = (scale.chartTop - scale.chartBottom) / static_cast<float>(scale.dayCount);
    LinesRun run;
    // Hot spot (105, 265): screen (106, 83), above the middle row.
    const Pixels last = run.pixels(kInColourThree + times(20, "{Left}") + times(6, "{Up}") + "G{text g.txt}{Enter}");
    const std::string prompt = "Price step per day of the 1x1 line? -" + numberText(suggested);
    EXPECT_EQ(dumpRow(run.file("g.txt"), 2), prompt + std::string(80 - prompt.size(), ' '));
    expectFan(last, scale, {106, 83}, suggested, -1);
}

TEST(VistrelLinesGann, StepsNotAboveZeroAreAskedAgain) {
    LinesRun run;
    const Pixels last = run.pixels(kInColourThree + "G0{Enter}{text a.txt}-3{Enter}{text b.txt}{Esc}");
    for (const char* name : {"a.txt", "b.txt"})
        EXPECT_EQ(dumpText(run.file(name), 2, 1, 37), "Price step per day of the 1x1 line? -") << name;
    EXPECT_TRUE(pixelsOfColour(last, kFanColour).empty()) << "Esc draws nothing";
    EXPECT_EQ(dumpRow(run.file("t.txt"), 1).substr(0, 4), "Draw");
}

}  // namespace
}  // namespace vsl::testing
