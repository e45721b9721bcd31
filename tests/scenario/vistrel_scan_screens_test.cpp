// The scan from the setup screen, run headless: F4's prompt, the listing of the matches,
// charting one and flipping through the matches only, the marks under the matching bars.
#include <gtest/gtest.h>

#include "chart/display/chart_frames.h"
#include "shared/price_file.h"
#include "tests/chart/chart_test_support.h"
#include "tests/scenario/vistrel_chart_support.h"
#include "tests/studies/charted_sample.h"

namespace vsl::testing {
namespace {

std::string trimmed(std::string text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// The samples GOOG and MSFT, AAA (closes 1 to 60) and BBB (closes 1 to 5): the condition
// close > 10 holds on the last bars of AAA, GOOG and MSFT.
struct ScanScreens : ::testing::Test {
    ChartRun run{chartSettings("GOOG")};
    ScanScreens() {
        run.writeData("AAA.VSL", encodePriceRecords(chart::testing::weekdays(3000, 60)));
        run.writeData("BBB.VSL", encodePriceRecords(chart::testing::weekdays(3000, 5)));
    }
    std::string row(const std::string& file, int number) { return trimmed(dumpRow(run.file(file), number)); }
};

TEST_F(ScanScreens, ListsTheMatchesAndChartsThemOneAfterTheOther) {
    run.run(
        "{F4}close > 10{Enter}{text l.txt}{Down}{Enter}{text g.txt}{PgDn}{text m.txt}{PgDn}{text end.txt}"
        "{PgUp}{PgUp}{text a.txt}{Esc}{text back.txt}{Esc}{text setup.txt}");
    EXPECT_EQ(row("l.txt", 2), "║ Tickers Matching close > 10                                                  ║");
    EXPECT_EQ(trimmed(dumpText(run.file("l.txt"), 4, 3, 76)), "Ticker    Date      Close");
    EXPECT_EQ(trimmed(dumpText(run.file("l.txt"), 5, 3, 76)), "AAA        6/10/91   60");
    EXPECT_EQ(row("l.txt", 6).substr(0, 9), "║ GOOG ");
    EXPECT_EQ(row("l.txt", 7).substr(0, 9), "║ MSFT ");
    EXPECT_EQ(row("l.txt", 8), "║                                                                              ║");
    EXPECT_EQ(row("l.txt", 24), " 3 of 4 files matched.");
    // Down, Enter: the second match; PgDn its next match, at the last a beep; PgUp twice
    // passes BBB by.
    EXPECT_EQ(row("g.txt", 3).substr(0, 4), "GOOG");
    EXPECT_EQ(row("m.txt", 3).substr(0, 4), "MSFT");
    EXPECT_EQ(row("end.txt", 3).substr(0, 4), "MSFT");
    EXPECT_EQ(row("a.txt", 3).substr(0, 3), "AAA");
    // Esc from the chart: the listing again; Esc from it: the setup screen.
    EXPECT_EQ(row("back.txt", 2), row("l.txt", 2));
    EXPECT_NE(row("setup.txt", 8).find("Stock Ticker Symbol"), std::string::npos);
}

TEST_F(ScanScreens, LargeStudyValuesReadWithKMOrB) {
    run.run("{F4}obv > 1000000{Enter}{text l.txt}");
    EXPECT_EQ(trimmed(dumpText(run.file("l.txt"), 4, 3, 76)), "Ticker    Date      Close       obv");
    EXPECT_EQ(trimmed(dumpText(run.file("l.txt"), 5, 3, 76)), "GOOG      10/14/08   362.71     484.0093M");
}

TEST_F(ScanScreens, AClickOnAMatchChartsItAsEnterOnItDoes) {
    // Row 7 is MSFT's line: pixels y 84-97; columns 3-78 are x 16-623. Moves and clicks
    // off the lines change nothing.
    run.run("{F4}close > 10{Enter}{move 100 90}{click 100 300}{click 4 90}{click 100 90}{pixels m.bin}{text m.txt}");
    run.run("{F4}close > 10{Enter}{Down}{Down}{Enter}{pixels k.bin}{text k.txt}");
    EXPECT_EQ(row("m.txt", 3).substr(0, 4), "MSFT");
    EXPECT_EQ(run.file("m.bin"), run.file("k.bin"));
    EXPECT_EQ(run.file("m.txt"), run.file("k.txt"));
}

TEST_F(ScanScreens, ThePromptKeepsTheTypedFieldOnEscAndNamesARefusedCondition) {
    run.run("MS{F4}{text p.txt}{Esc}{text e.txt}FT{F10}{text c.txt}");
    EXPECT_EQ(row("p.txt", 24), "Scan for? -");
    EXPECT_EQ(row("e.txt", 24), "");
    EXPECT_EQ(row("c.txt", 3).substr(0, 4), "MSFT") << "the typed MS kept through F4 and Esc";

    run.run("{F4}close > rsx(1){Enter}{text r.txt}{Esc}{F4}{text d.txt}{Esc}");
    EXPECT_EQ(row("r.txt", 24), "Scan for? -close > rsx(1)");
    EXPECT_EQ(row("r.txt", 25), "Unknown name rsx at column 9");
    EXPECT_EQ(row("d.txt", 24), "Scan for? -close > rsx(1)") << "the last condition offered again";
}

TEST(ScanScreensRange, AMatchWhoseRangeHoldsNoDaysComesBackToTheListing) {
    ChartRun run(chartSettings("GOOG", "01/01/20"));
    run.run("{F4}close > 0{Enter}{Enter}{wait 5}{text x.txt}");
    EXPECT_NE(run.file("x.txt").find("Tickers Matching close > 0"), std::string::npos) << run.file("x.txt");
}

TEST_F(ScanScreens, NothingMatchedSaysSoAndAnyKeyReturns) {
    run.run("{F4}close < 0{Enter}{text n.txt}x{text s.txt}");
    EXPECT_EQ(dumpText(run.file("n.txt"), 10, 25, 20), "No matching tickers.");
    EXPECT_EQ(row("n.txt", 24), " 0 of 4 files matched.");
    EXPECT_NE(run.file("s.txt").find("Stock Ticker Symbol"), std::string::npos);
}

TEST_F(ScanScreens, MarksTheMatchingBarsInSecondTechColour) {
    const chart::testing::Charted& c = chart::testing::charted();
    const PixelPoint low = chart::priceFrame(c.scale).map(c.scale.barX(c.lastDay()), c.days.back().low);
    const std::vector<std::uint8_t> plain = run.pixels("{F10}");
    const std::vector<std::uint8_t> marked = run.pixels("{F4}close > 0{Enter}{Down}{Down}{Enter}");
    EXPECT_EQ(pixelAt(plain, low.x, low.y + 3), 0);
    EXPECT_EQ(pixelAt(marked, low.x, low.y + 3), chart::testing::kSecondTech);
    EXPECT_EQ(pixelAt(marked, low.x - 1, low.y + 4), chart::testing::kSecondTech);
    EXPECT_EQ(pixelAt(marked, low.x, low.y + 2), 0) << "a gap between the bar and its mark";
}

}  // namespace
}  // namespace vsl::testing
