// Lines kept with their chart, run headless on the GOOG sample: W writes GOOG.LIN, every
// later chart of GOOG draws its lines again (daily, weekly, monthly), K removes them, and a
// file that is not one of ours is skipped and left alone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "chart/display/chart_frames.h"
#include "chart/loading/kept_lines_file.h"
#include "shared/calendar.h"
#include "shared/price_file.h"
#include "tests/scenario/vistrel_lines_support.h"

namespace vsl::testing {
namespace {

constexpr int kTrendColour = 13;
constexpr int kFibColour = 11;

// The last 150 days of the sample file: the days a default chart shows.
std::vector<PriceRecord> chartedDays() {
    const std::string bytes = readFile(sourceDir() / "sample" / "GOOG.VSL");
    const std::size_t count = bytes.size() / kPriceRecordSize;
    std::vector<PriceRecord> days;
    for (std::size_t k = count - 150; k < count; ++k)
        days.push_back(decodePriceRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()) + k * kPriceRecordSize));
    return days;
}

// The screen column of bar `position` of `bars`, as the price frame places bars.
int barColumn(int position, int bars) {
    chart::ChartScale scale;
    scale.dayCount = bars;
    scale.chartBottom = 0;
    scale.chartTop = 1;
    scale.setBarSpacing();
    return chart::priceFrame(scale).map(scale.barX(position), 0).x;
}

// Keys that move the line tools' cursor so that its hot spot lands on screen pixel (x, y);
// `corner` follows the cursor (it starts at (300, 200), the hot spot 6 right of it and
// 5 up, screen row 343 - corner y).
std::string hotSpotTo(std::pair<int, int>& corner, int x, int y) {
    const int dx = (x - 6) - corner.first, dy = (343 - y) - corner.second;
    auto steps = [](int distance, const std::string& forward, const std::string& back) {
        const std::string& key = distance >= 0 ? forward : back;
        const int d = std::abs(distance);
        return "9" + times(d / 9, key) + "1" + times(d % 9, key);
    };
    corner = {x - 6, 343 - y};
    return steps(dx, "{Right}", "{Left}") + steps(dy, "{Up}", "{Down}");
}

std::string pickColour(int from, int to) {
    return "C" + (to >= from ? times(to - from, "+") : times(from - to, "-")) + "{Enter}";
}

// The pixels of the price pane in the given colours, leaving out the crosshair.
std::set<std::tuple<int, int, int>> linePixels(const Pixels& pixels, const std::set<int>& colours,
                                               const PixelSet& crosshair = {}) {
    std::set<std::tuple<int, int, int>> found;
    for (int y = chart::kPricePane.y1; y <= chart::kPricePane.y2; ++y)
        for (int x = chart::kPricePane.x1; x <= chart::kPricePane.x2; ++x)
            if (colours.count(pixelAt(pixels, x, y)) && !crosshair.count({x, y}))
                found.insert({x, y, pixelAt(pixels, x, y)});
    return found;
}

struct KeptLinesRun : LinesRun {
    std::vector<PriceRecord> days = chartedDays();
    std::pair<int, int> corner{300, 200};
    // Bars 55 (Friday 05/30/08) and 119 (Friday 08/29/08) end a week and a month both.
    const int firstBar = 55, secondBar = 119;
    const int firstRow = 80, secondRow = 200;

    // A trend line from bar 55 at row 80 to bar 119 at row 200, in colour 13.
    std::string trendLineOnBars() {
        std::string keys = pickColour(1, kTrendColour);
        keys += hotSpotTo(corner, barColumn(firstBar, 150), firstRow) + "D";
        keys += hotSpotTo(corner, barColumn(secondBar, 150), secondRow) + "D";
        return keys;
    }
    chart::KeptLinesRead keptFile() const { return chart::parseKeptLines(readFile(dir / "DATA" / "GOOG.LIN")); }
    bool keptFileExists() const { return std::filesystem::exists(dir / "DATA" / "GOOG.LIN"); }
};

TEST(VistrelKeptLines, WrittenLinesComeBackOnTheSamePixelsAndRedrawKeepsThem) {
    KeptLinesRun run;
    // Built step by step: each step moves the cursor on from where the one before left it.
    std::string script = "{F10}L" + run.trendLineOnBars();
    script += hotSpotTo(run.corner, 100, 190) + "D";
    script += hotSpotTo(run.corner, 250, 120) + "D";
    script += pickColour(kTrendColour, kFibColour);
    script += hotSpotTo(run.corner, 400, 90) + "F";
    script += hotSpotTo(run.corner, 450, 200) + "F";
    script +=
        "{pixels drawn.bin}W{text kept.txt}{Esc}R{pixels redrawn.bin}{Esc}{F10}{pixels again.bin}"
        "R{pixels again-redrawn.bin}";
    run.run(script);
    EXPECT_EQ(dumpRow(run.file("kept.txt"), 2), "3 lines kept in GOOG.LIN." + std::string(55, ' '));

    const chart::KeptLinesRead kept = run.keptFile();
    ASSERT_TRUE(kept.ok()) << kept.problem;
    ASSERT_EQ(kept.lines.size(), 3u);
    EXPECT_EQ(kept.lines[0].kind, chart::KeptLineKind::Segment);
    EXPECT_EQ(kept.lines[0].from.day, run.days[run.firstBar - 1].day) << "an end put on a bar keeps its day";
    EXPECT_EQ(kept.lines[0].to.day, run.days[run.secondBar - 1].day);
    EXPECT_EQ(kept.lines[0].colour, kTrendColour);
    EXPECT_EQ(kept.lines[2].kind, chart::KeptLineKind::Fibonacci);
    EXPECT_EQ(kept.lines[2].colour, kFibColour);

    const std::set<int> colours = {kTrendColour, kFibColour};
    // The crosshair stood over the last point while the lines were on the screen.
    const PixelSet crosshair = crosshairAt(run.corner.first, run.corner.second);
    const auto drawn = linePixels(run.dump("drawn.bin"), colours, crosshair);
    ASSERT_GT(drawn.size(), 300u) << "two lines, six levels and their labels";
    EXPECT_EQ(linePixels(run.dump("redrawn.bin"), colours, crosshair), drawn) << "W drew them into the chart picture";
    EXPECT_EQ(linePixels(run.dump("again.bin"), colours, crosshair), drawn) << "the next chart of GOOG";
    EXPECT_EQ(linePixels(run.dump("again-redrawn.bin"), colours, crosshair), drawn) << "and its redraw";
}

TEST(VistrelKeptLines, EndsStayOnTheirDatesAndPricesWeeklyAndMonthly) {
    KeptLinesRun run;
    run.run("{F10}L" + run.trendLineOnBars() + "W");
    ASSERT_TRUE(run.keptFile().ok());

    // Bars are counted here by a plain walk over the days: a new one at each new week
    // (Saturday to Friday; day 1 is a Saturday) or month.
    struct Mode {
        int number;
        const char* word;
        int (*period)(int day);
    };
    const Mode modes[] = {
        {2, "Weekly", [](int day) { return (day - 1) / 7; }},
        {3, "Monthly", [](int day) { return calendarDate(day).year * 12 + calendarDate(day).month; }},
    };
    for (const Mode& mode : modes) {
        int bars = 0, firstBar = 0, secondBar = 0, last = -1;
        for (std::size_t k = 0; k < run.days.size(); ++k) {
            if (mode.period(run.days[k].day) != last) ++bars;
            last = mode.period(run.days[k].day);
            if (static_cast<int>(k) + 1 == run.firstBar) firstBar = bars;
            if (static_cast<int>(k) + 1 == run.secondBar) secondBar = bars;
        }
        writeFile(run.dir / "vistrel.cfg", chartSettings("GOOG", "", "", ".VSL", mode.number));
        const Pixels chart = run.pixels("{F10}");
        EXPECT_NE(dumpRow(run.file("t.txt"), 3).find(mode.word), std::string::npos) << mode.word;
        // The price range is that of the days in every mode, so the rows are those drawn.
        EXPECT_EQ(pixelAt(chart, barColumn(firstBar, bars), run.firstRow), kTrendColour) << mode.word;
        EXPECT_EQ(pixelAt(chart, barColumn(secondBar, bars), run.secondRow), kTrendColour) << mode.word;
        EXPECT_NE(barColumn(firstBar, bars), barColumn(run.firstBar, 150)) << "the ends did move with the bars";
    }
}

TEST(VistrelKeptLines, KillRemovesThemAfterAsking) {
    KeptLinesRun run;
    run.run("{F10}L" + run.trendLineOnBars() + "W");
    ASSERT_TRUE(run.keptFileExists());
    const std::set<int> colours = {kTrendColour};
    ASSERT_FALSE(linePixels(run.pixels("{F10}"), colours).empty());

    run.run("{F10}LK{text ask.txt}n{text declined.txt}");
    EXPECT_EQ(dumpRow(run.file("ask.txt"), 2), "Remove the kept lines of GOOG? (y/N)" + std::string(44, ' '));
    EXPECT_EQ(dumpRow(run.file("declined.txt"), 2),
              "Locate Cursor as desired and hit a key for any of the above ..." + std::string(17, ' '));
    EXPECT_TRUE(run.keptFileExists()) << "anything but Y keeps them";

    const Pixels gone = run.pixels("{F10}LKy{pixels gone.bin}{Esc}{Esc}{F10}");
    EXPECT_FALSE(run.keptFileExists());
    EXPECT_TRUE(linePixels(run.dump("gone.bin"), colours).empty()) << "the chart drawn again without them";
    EXPECT_TRUE(linePixels(gone, colours).empty()) << "and the next chart of GOOG";
    EXPECT_EQ(dumpRow(run.run("{F10}LK"), 2), "GOOG has no kept lines." + std::string(57, ' '));
}

TEST(VistrelKeptLines, EndsOffTheChartAreDrawnTowardAndClippedAtThePane) {
    KeptLinesRun run;
    run.writeData("GOOG.LIN",
                  "vistrel lines 1\r\n"
                  "line 01/01/1990 450 12/31/2030 450 5\r\n"    // years before and after the chart
                  "fib 01/01/2008 1e29 01/01/2008 -1e29 6\r\n"  // levels far off the pane
                  "sectors 01/01/2008 1e29 01/01/2008 -1e29 9 7\r\n");
    const Pixels chart = run.pixels("{F10}");
    ASSERT_EQ(run.last.exitStatus, 0);
    // The price range of the 150 days is 295.3 to 617.45 (a margin of 15 either side).
    chart::ChartScale scale;
    scale.chartBottom = 295.3f;
    scale.chartTop = 617.45f;
    const int row = chart::priceFrame(scale).map(0, 450).y;
    for (const int x : {chart::kPricePane.x1, 300, chart::kPricePane.x2}) EXPECT_EQ(pixelAt(chart, x, row), 5) << x;
    EXPECT_NE(pixelAt(chart, chart::kPricePane.x2 + 1, row), 5) << "clipped at the pane's right edge";
    for (int x = 0; x < 640; ++x) {
        EXPECT_NE(pixelAt(chart, x, chart::kPricePane.y1 - 1), 5) << "nothing above the pane";
        EXPECT_NE(pixelAt(chart, x, chart::kPricePane.y2 + 1), 5) << "nothing below it";
    }
}

TEST(VistrelKeptLines, CandlesInPlaceOfTheBarsKeepTheLinesOverThem) {
    KeptLinesRun run;
    run.writeData("GOOG.LIN",
                  "vistrel lines 1\r\n"
                  "line 03/13/2008 450 10/14/2008 450 5\r\n"
                  "fib 05/30/2008 550 08/29/2008 350 13\r\n");
    const std::set<int> colours = {5, 13};
    const auto onChart = linePixels(run.pixels("{F10}"), colours);
    ASSERT_GT(onChart.size(), 500u);
    EXPECT_EQ(linePixels(run.pixels("{F10}TC"), colours), onChart) << "drawn again over the candles";
    EXPECT_EQ(linePixels(run.pixels("{F10}TC{Alt-R}"), colours), onChart) << "and after the redraw";
}

TEST(VistrelKeptLines, AFileThatIsNotOneOfOursIsSkippedAndLeftAsItIs) {
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"15,1,0,\"\",\"GM\"\r\n", "not a kept lines file"},
        {"vistrel lines 2\r\nline 05/30/2008 550 08/29/2008 350 13\r\n", "unknown version 2"},
        {"vistrel lines 1\r\nline 05/30/2008 550 08/29/2008 350 13\r\nline 05/32/2008 550 08/29/2008 350 13\r\n",
         "line 3: bad date"},
    };
    KeptLinesRun plain;
    const Pixels without = plain.pixels("{F10}");
    for (const Case& c : cases) {
        KeptLinesRun run;
        run.writeData("GOOG.LIN", c.text);
        const Pixels chart = run.pixels("{F10}{text chart.txt}");
        const std::string notice = "GOOG.LIN skipped: " + c.reason;
        EXPECT_EQ(dumpRow(run.file("chart.txt"), 2), notice + std::string(80 - notice.size(), ' '));
        EXPECT_EQ(chartPictureArea(chart), chartPictureArea(without)) << c.reason;
        const std::string refused = "GOOG.LIN left as it is (" + c.reason + "); K removes it.";
        EXPECT_EQ(dumpRow(run.run("{F10}L" + run.trendLineOnBars() + "W"), 2),
                  refused + std::string(80 - refused.size(), ' '));
        EXPECT_EQ(run.file("DATA/GOOG.LIN"), c.text) << "never written over";
    }
}

// W keeps to the limit the reader has: a line past it is refused with a message and the
// file stays as it was, so the lines kept before are never lost to a file too long to read.
TEST(VistrelKeptLines, WRefusesALinePastTheLimitAndWritesNothing) {
    KeptLinesRun run;
    std::vector<chart::KeptLine> full;
    for (std::size_t k = 0; k < chart::kMostKeptLines; ++k)
        full.push_back({chart::KeptLineKind::Segment, {1000.0 + static_cast<double>(k), 1}, {1001, 2}, 0, 4});
    const std::string text = chart::keptLinesText(full);
    run.writeData("GOOG.LIN", text);
    const std::string refused = "Sorry, GOOG.LIN keeps at most 10000 lines: nothing was written.";
    EXPECT_EQ(dumpRow(run.run("{F10}L" + run.trendLineOnBars() + "W"), 2),
              refused + std::string(80 - refused.size(), ' '));
    EXPECT_EQ(run.file("DATA/GOOG.LIN"), text);
}

}  // namespace
}  // namespace vsl::testing
