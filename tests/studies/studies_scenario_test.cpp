// The studies run by the chart program itself, headless, on the bundled GOOG sample (its
// last 150 days, the default range): what each draws, the texts it leaves on rows 1 and 2,
// and the value the data cursor shows after "Tech =" for the last day.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "chart/core/chart_scale.h"
#include "chart/display/chart_frames.h"
#include "chart/display/data_cursor.h"
#include "chart/display/line_tools.h"
#include "chart/studies/bollinger.h"
#include "chart/studies/momentum.h"
#include "chart/studies/moving_averages.h"
#include "chart/studies/parabolic.h"
#include "chart/studies/rsi.h"
#include "chart/studies/study_table.h"
#include "chart/study_screens/study_frames.h"
#include "shared/number_text.h"
#include "tests/scenario/vistrel_chart_support.h"
#include "tests/studies/charted_sample.h"
#include "tests/studies/study_test_data.h"

namespace vsl::chart {
namespace {

using vsl::testing::ChartRun;
using vsl::testing::chartSettings;
using vsl::testing::dumpRow;
using vsl::testing::dumpText;
using vsl::testing::pixelAt;

using testing::Charted;
using testing::charted;
using testing::kFirstTech;
using testing::kSecondTech;
using testing::padded;
using testing::techField;
constexpr int kAverage = 5;  // the first average after the menu bar

// One study as typed by a user, with what it should leave on the screen. The cursor value and the
// drawn point are separate because they can differ: the Bollinger case expects 0 in the data
// cursor while its upper band is drawn at the last day.
struct StudyRunCase {
    const char* label;
    const char* keys;  // after the chart is drawn; ends back in study menu 1
    std::string row2;  // row 2 once the menu is shown again
    float lastValue;   // what the data cursor shows for the last day
    Frame frame;       // where the last day's point of the line is drawn
    float lastPoint;   // its value
    int colour;        // and colour
};

// The expected numbers come from calling the study functions directly on the charted days. The
// cases therefore check that keys, defaults, texts, frames and colours are joined up correctly in
// the program, and not the formulas themselves.
std::vector<StudyRunCase> studyRunCases() {
    const Charted& c = charted();
    const std::vector<float> closes = c.closes();
    const Frame price = priceFrame(c.scale);

    const StudyLine average = simpleMovingAverage(closes, 20);
    const StudyLine strength = relativeStrengthIndex(closes, 14);
    const Momentum momentumStudy = momentum(closes, 14);
    const BollingerBands bands = bollingerBands(closes, 20);
    // Needs the full day records and not just the closes; the empty braces stand for the default
    // factors, which the key Y accepts in the program.
    const ParabolicStudy stop = parabolicStudy(c.days, {});
    const StopMark lastMark = stop.marks.back();
    // The point's colour depends on the side the stop is on. A day on which it has just turned
    // upward already counts as rising and takes the first colour.
    const bool lastRising = lastMark == StopMark::Rising || lastMark == StopMark::TurnedRising;
    // Studies on the price scale are located with the price frame. The others use the lower pane
    // with their own range: -2 to 102 for the relative strength, and for momentum the scale
    // computed with it. Enter alone accepts a default, 14 periods for momentum and 20 days for the
    // bands.
    return {
        {"20-day simple average", "A20{Enter}", padded("Averages Shown ...   20"), average.last(), price,
         average.last(), kAverage},
        {"RSI 14", "R14{Enter}", padded(""), strength.last(), studyPlotFrame(kStudyPane, -2, 102), strength.last(),
         kFirstTech},
        {"momentum with Enter: 14 periods", "M{Enter}", padded(""), momentumStudy.line.last(),
         studyPlotFrame(kStudyPane, momentumStudy.scale.bottom, momentumStudy.scale.top), momentumStudy.line.last(),
         kFirstTech},
        {"Bollinger bands with Enter: 20 days", "B{Enter}",
         padded("Final Band Values: Upper=" + printedNumber(bands.finalUpper()) +
                "   Lower=" + printedNumber(bands.finalLower())),
         0, price, bands.finalUpper(), kFirstTech},
        {"parabolic with its defaults", "PY", padded("Most recent SAR =" + printedNumber(stop.line.last())),
         stop.line.last(), price, stop.line.last(), lastRising ? kFirstTech : kSecondTech},
    };
}

TEST(StudiesScenario, EachStudyDrawsLeavesItsTextsAndFillsTheDataCursor) {
    const Charted& c = charted();
    // The expected values were computed on this sample, so they only apply if it has the same 150
    // days the program charts by default.
    ASSERT_EQ(c.days.size(), 150u);
    for (const StudyRunCase& study : studyRunCases()) {
        SCOPED_TRACE(study.label);
        ChartRun run(chartSettings("GOOG"));
        const std::string keys = std::string("{F10}T") + study.keys;
        const std::vector<std::uint8_t> pixels = run.pixels(keys);
        // The text dump belongs to the run just made, so it is read before the next run below.
        const std::string menu = run.file("t.txt");
        EXPECT_EQ(dumpRow(menu, 1), padded(std::string(kFirstStudyMenuLine)));
        EXPECT_EQ(dumpRow(menu, 2), study.row2);
        // The last day's bar position and the study value are turned into a pixel by the frame the
        // study is drawn in, so a wrong scale or a wrong value both miss the point.
        const PixelPoint end = study.frame.map(c.scale.barX(c.lastDay()), study.lastPoint);
        EXPECT_EQ(pixelAt(pixels, end.x, end.y), study.colour) << "the last day's point at " << end.x << "," << end.y;

        // Esc back to the command loop, then the data cursor on the last day.
        const std::string cursor = run.run(keys + "{Esc}D");
        EXPECT_EQ(dumpText(cursor, 1, 60, 6), "Tech =");  // a minus sign takes the blank after it
        EXPECT_EQ(dumpText(cursor, 1, 66, 14), techField(study.lastValue));
    }
}

TEST(StudiesScenario, StudyCaptionsAndLabelsStandInThePane) {
    ChartRun run(chartSettings("GOOG"));
    const auto pixels = run.pixels("{F10}TR14{Enter}");
    // Label frame world (x, y) is pixel (x, 600 - y); a glyph's top row is at y.
    const auto inkIn = [&](int x1, int y1, int x2, int y2) {
        std::set<int> colours;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (const int colour = pixelAt(pixels, x, y); colour != 0) colours.insert(colour);
        return colours;
    };
    // The row is 600 - 326 = 274, and a glyph is 8 rows high, so it ends at 281. The exact set
    // also fails if anything in another colour runs through the label.
    EXPECT_EQ(inkIn(609, 274, 622, 281), std::set<int>{4}) << "\"75\" at y 326: rows 274 to 281";
    EXPECT_EQ(inkIn(609, 297, 622, 304), std::set<int>{4}) << "\"50\" at y 303";
    EXPECT_EQ(inkIn(609, 319, 622, 326), std::set<int>{4}) << "\"25\" at y 281";
    // 600 - 340 = 260 is the top row. Only the presence of the colour is asked for, so other ink
    // in this wide rectangle does no harm.
    EXPECT_TRUE(inkIn(3, 260, 120, 267).count(kFirstTech)) << "caption at (2, 340)";
}

TEST(StudiesScenario, FiveAveragesInARowTakeColoursFiveSixSevenNineTen) {
    ChartRun run(chartSettings("GOOG"));
    // Each average returns to the menu, so the next A starts another one without leaving it. The
    // chart is not redrawn in between, which keeps the list and the colour cycle going.
    const auto pixels = run.pixels("{F10}TA5{Enter}A6{Enter}A7{Enter}A8{Enter}A9{Enter}");
    EXPECT_EQ(dumpRow(run.file("t.txt"), 2), padded("Averages Shown ...   5 6 7 8 9"));
    // Each label's cell on row 2 (pixel rows 14..27) is lit only in its average's colour.
    const int expected[] = {5, 6, 7, 9, 10};
    for (int k = 0; k < 5; ++k) {
        // The text before the first label is 21 characters long, so the labels start at column 22,
        // and a digit and a blank put them two columns apart. Column 22 covers pixels 168 to 175.
        const int column = 22 + 2 * k;
        std::set<int> colours;
        for (int y = 14; y <= 27; ++y)
            for (int x = 8 * (column - 1); x < 8 * column; ++x)
                if (const int colour = pixelAt(pixels, x, y); colour != 0) colours.insert(colour);
        EXPECT_EQ(colours, std::set<int>{expected[k]}) << "label " << k + 5;
    }
}

TEST(StudiesScenario, RedrawFromEitherMenuComesBackToThatMenu) {
    ChartRun run(chartSettings("GOOG"));
    // The chart with no study on it, the picture a redraw has to restore.
    const auto plain = run.pixels("{F10}");
    // Cuts out the chart so that the menu and prompt rows, which differ between the runs, do not
    // enter the comparison.
    const auto chartArea = [](const std::vector<std::uint8_t>& pixels) {
        std::vector<std::uint8_t> area;
        for (int y = 46; y <= 251; ++y)
            for (int x = 2; x <= 630; ++x) area.push_back(static_cast<std::uint8_t>(pixelAt(pixels, x, y)));
        return area;
    };
    struct RedrawCase {
        const char* keys;
        std::string_view menu;
    };
    for (const RedrawCase& c : {RedrawCase{"{F10}TA20{Enter}2{Alt-R}", kSecondStudyMenuLine},
                                RedrawCase{"{F10}TA20{Enter}{Alt-R}", kFirstStudyMenuLine}}) {
        SCOPED_TRACE(c.keys);
        // Runs the same keys up to the redraw. Without this check the test would also pass if the
        // average had never been drawn.
        const auto before = run.pixels(std::string(c.keys).substr(0, std::string(c.keys).find("{Alt-R}")));
        EXPECT_NE(chartArea(before), chartArea(plain)) << "the average is drawn";
        EXPECT_EQ(chartArea(run.pixels(c.keys)), chartArea(plain)) << "and gone after the redraw";
        // This is the dump of the run that included the redraw, the last one made. Row 2 must be
        // blank, as the list of averages goes with the lines.
        const std::string dump = run.file("t.txt");
        EXPECT_EQ(dumpRow(dump, 1), padded(std::string(c.menu)));
        EXPECT_EQ(dumpRow(dump, 2), padded(""));
    }
}

TEST(StudiesScenario, MenuKeysWithoutAStudyKeepTheirMenu) {
    ChartRun run(chartSettings("GOOG"));
    struct MenuCase {
        const char* keys;
        std::string_view row1;
        const char* why;
    };
    const std::string bar = "Tech  Sup/Res  Vol  MVA  Op.Int. Redraw  Data  Lines  Print Change  BSave";
    // Most cases leave a screen by Esc or a refusal and check which menu comes back, since the
    // same screen can be entered from either one. In the last case a save from menu 1 is followed
    // by one from the command loop, which must not return to the menu remembered from the first.
    const MenuCase cases[] = {
        {"{F10}tZ", kFirstStudyMenuLine, "lower-case t opens the menu; Z is ignored"},
        {"{F10}TS{Esc}", kFirstStudyMenuLine, "Esc at the spread's ticker"},
        {"{F10}TC", kFirstStudyMenuLine, "candles draw and come back"},
        {"{F10}TL", kLineToolsMenuText, "the line tools"},
        {"{F10}TL{Esc}", kFirstStudyMenuLine, "which come back to menu 1"},
        {"{F10}T2L{Esc}", kSecondStudyMenuLine, "or to menu 2"},
        {"{F10}T2", kSecondStudyMenuLine, "to menu 2"},
        {"{F10}T2P{Esc}%{Esc}R{Esc}Z", kSecondStudyMenuLine, "menu 2 entries show menu 2 again"},
        {"{F10}T21", kFirstStudyMenuLine, "and back to menu 1"},
        {"{F10}T{Alt-B}{Esc}", kFirstStudyMenuLine, "a screen save abandoned at its name comes back"},
        {"{F10}T2{Alt-B}{Esc}", kSecondStudyMenuLine, "also to menu 2"},
        {"{F10}TA{Esc}", kFirstStudyMenuLine, "Esc at the average's prompt"},
        {"{F10}TA999{Enter}", kFirstStudyMenuLine, "a period above the days"},
        {"{F10}T{Esc}", bar, "Esc returns to the command loop"},
        {"{F10}T{Alt-B}{Enter}{Esc}B{Enter}", bar, "BSave after a save from menu 1 comes back to the command loop"},
    };
    for (const MenuCase& c : cases) {
        const std::string dump = run.run(c.keys);
        // Only as many characters as the expected text has are compared, so whatever follows it on
        // row 1 is not checked.
        EXPECT_EQ(dumpText(dump, 1, 1, static_cast<int>(c.row1.size())), c.row1) << c.keys << ": " << c.why;
    }
}

TEST(StudiesScenario, AnAbandonedExponentialLeavesNoKindForTheNextAverage) {
    ChartRun run(chartSettings("GOOG"));
    // E opens the prompt for an exponential average and Esc leaves it. If that choice lingered,
    // the 5-day average after it would come out exponential and its last value would not match the
    // simple one.
    const std::string dump = run.run("{F10}TE{Esc}A5{Enter}{Esc}D");
    const StudyLine simple = simpleMovingAverage(charted().closes(), 5);
    EXPECT_EQ(dumpText(dump, 1, 66, 14), techField(simple.last()));
    // Checked in a run that ends in the menu, where the list of averages is on row 2.
    EXPECT_EQ(dumpRow(run.run("{F10}TE{Esc}A5{Enter}"), 2), padded("Averages Shown ...   5"));
}

TEST(StudiesScenario, SupportResistanceDrawsBehindTheChartAndReturnsToTheCommandLoop) {
    ChartRun run(chartSettings("GOOG"));
    const auto plain = run.pixels("{F10}");
    // Digits typed at the question are taken as the increment, shown from column 60, and the
    // question stays open for S or V.
    const std::string asked = run.run("{F10}S2.5");
    EXPECT_EQ(dumpRow(asked, 2),
              padded(padded("Simple  or  Volume Weighted? (Hit S or V)...", 59) + "Increment = 2.5"));
    const std::string bar = "Tech  Sup/Res  Vol  MVA  Op.Int. Redraw  Data  Lines  Print Change  BSave";
    for (const char* mode : {"S", "V"}) {
        SCOPED_TRACE(mode);
        const std::string keys = std::string("{F10}S") + mode;
        const auto drawn = run.pixels(keys);
        EXPECT_EQ(dumpText(run.file("t.txt"), 1, 1, static_cast<int>(bar.size())), bar);
        // The simple version fills in colour 4, the volume-weighted one in 12.
        const int fill = std::string(mode) == "S" ? 4 : 12;
        int filled = 0, keptChart = 0, chartInk = 0;
        for (int y = 48; y <= 232; ++y)
            for (int x = 4; x <= 300; ++x) {
                const int before = pixelAt(plain, x, y), after = pixelAt(drawn, x, y);
                // Counts only pixels that were background before, so chart ink that already had
                // the fill colour is left out.
                filled += after == fill && before == 0;
                if (before != 0) {
                    ++chartInk;
                    // The old colour's bits must all survive in the new one. Chart colour 10 under
                    // fill 4 may become 14, since 14 & 10 is 10, but turning into plain 4 would
                    // count as lost.
                    keptChart += (after & before) == before;  // every chart pixel shows through
                }
            }
        EXPECT_GT(filled, 1000);
        EXPECT_EQ(keptChart, chartInk);
    }
    const std::string abandoned = run.run("{F10}S1{Esc}");
    EXPECT_EQ(dumpText(abandoned, 1, 1, static_cast<int>(bar.size())), bar);
    // Compares the whole picture, so the prompt and the typed increment must be gone as well as
    // any bars.
    EXPECT_EQ(run.pixels("{F10}S1{Esc}"), plain);
}

}  // namespace
}  // namespace vsl::chart
