// The chart command loop run headless: the data cursor's readout, the volume and open
// interest commands, Change and Redraw, and keys that are no command.
#include <gtest/gtest.h>

#include "chart/display/data_cursor.h"
#include "shared/number_text.h"
#include "shared/price_file.h"
#include "tests/chart/chart_test_support.h"
#include "tests/scenario/vistrel_chart_support.h"

namespace vsl::testing {
namespace {

// An 80-column row with texts placed at 1-based columns, as a text dump shows it.
struct Row {
    std::string text = std::string(80, ' ');
    Row& at(int column, const std::string& value) {
        text.replace(static_cast<std::size_t>(column - 1), value.size(), value);
        return *this;
    }
};

std::vector<PriceRecord> sampleRecords(const std::string& name) {
    auto opened = PriceFile::open(sourceDir() / "sample" / name);
    EXPECT_EQ(opened.status, PriceFileStatus::Opened);
    return opened.file->readAll();
}

// The pixels of the chart picture's rectangle (2,46)-(630,251).
std::vector<std::uint8_t> chartArea(const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> area;
    for (int y = 46; y <= 251; ++y)
        for (int x = 2; x <= 630; ++x) area.push_back(static_cast<std::uint8_t>(pixelAt(pixels, x, y)));
    return area;
}

TEST(VistrelChartCommands, DataCursorReadsOutTheLastDayShortened) {
    // MSFT 09/19/03: open 29.76, high 29.97, low 29.52, close 29.96, volume 92,433,800
    // (number text " 9.24338E+07", shortened to " 9.24E+07"), no open interest.
    ChartRun run(chartSettings("MSFT"));
    const std::string dump = run.run("{F10}D");
    EXPECT_EQ(dumpRow(dump, 1), Row{}
                                    .at(10, "Date: ")
                                    .at(16, "09/19/03")
                                    .at(35, "Close=")
                                    .at(41, " 29.96     ")
                                    .at(60, "Tech = ")
                                    .at(66, " 0            ")
                                    .text);
    EXPECT_EQ(dumpRow(dump, 2), Row{}
                                    .at(1, "Open=           Hi=           Low=           Volume=           Op.Int.=")
                                    .at(6, " 29.76     ")
                                    .at(20, " 29.97     ")
                                    .at(35, " 29.52     ")
                                    .at(53, " 9.24E+07  ")
                                    .at(72, " 0      ")
                                    .text);
    // One day back, then round the end to day 1 (06/19/03).
    EXPECT_EQ(dumpText(run.run("{F10}D{Left}"), 1, 16, 8), "09/18/03");
    EXPECT_EQ(dumpText(run.run("{F10}D{Right}"), 1, 16, 8), "06/19/03");
    EXPECT_EQ(dumpText(run.run("{F10}D44"), 1, 16, 8), "08/25/03") << "nine days back twice: day 47";
}

TEST(VistrelChartCommands, DataCursorLeavesThePictureAsItWas) {
    ChartRun run(chartSettings("GOOG"));
    const auto before = run.pixels("{F10}");
    const auto during = run.pixels("{F10}D{Left}{Left}");
    const auto after = run.pixels("{F10}D{Left}{Left}6{Esc}");
    EXPECT_NE(chartArea(during), chartArea(before)) << "the cursor is drawn";
    EXPECT_EQ(chartArea(after), chartArea(before)) << "and removed again by exclusive-or";
    const std::string dump = run.run("{F10}D{Esc}");
    EXPECT_EQ(dumpText(dump, 1, 1, 4), "Tech") << "the menu bar is shown again";
    EXPECT_EQ(dumpRow(dump, 2), std::string(80, ' '));
}

TEST(VistrelChartCommands, MovingAverageOfVolumeFillsTheStudyValues) {
    const std::vector<PriceRecord> msft = sampleRecords("MSFT.VSL");
    const std::size_t n = msft.size();
    // The 3-day average of the last day, summed as the running sum does.
    const std::vector<float> volumes = [&] {
        std::vector<float> v;
        for (const PriceRecord& r : msft) v.push_back(r.volume);
        return v;
    }();
    float sum = volumes[0] + volumes[1] + volumes[2];
    for (std::size_t i = 3; i < n; ++i) sum = (sum - volumes[i - 3]) + volumes[i];
    const std::string expected = chart::shortenedReadout(numberText(sum / 3));

    ChartRun run(chartSettings("MSFT"));
    const std::string prompt = run.run("{F10}M");
    EXPECT_EQ(dumpText(prompt, 1, 1, 26), "Moving Average of Volume -");
    EXPECT_EQ(dumpText(prompt, 2, 1, 28), "How many days in period?  3 ");
    const auto drawn = run.pixels("{F10}M{Enter}");
    int lineDots = 0;
    for (int y = 253; y <= 347; ++y)
        for (int x = 4; x <= 590; ++x) lineDots += pixelAt(drawn, x, y) == 10;
    EXPECT_GT(lineDots, 60) << "the average in First Tech Color over the volume bars";
    EXPECT_EQ(dumpText(run.run("{F10}M{Enter}D"), 1, 66, static_cast<int>(expected.size())), expected);

    // More than dayCount - 4 days: nothing is drawn and the study values stay 0.
    const auto refused = run.pixels("{F10}M62{Enter}");
    for (int y = 253; y <= 347; ++y)
        for (int x = 4; x <= 590; ++x) ASSERT_NE(pixelAt(refused, x, y), 10);
    EXPECT_EQ(dumpText(run.run("{F10}M62{Enter}D"), 1, 66, 3), " 0 ");
    EXPECT_NE(dumpText(run.run("{F10}M61{Enter}D"), 1, 66, 3), " 0 ") << "65 - 4 days are accepted";
    EXPECT_EQ(dumpText(run.run("{F10}M{Esc}D"), 1, 66, 3), " 0 ") << "Esc draws nothing";
}

TEST(VistrelChartCommands, VolumeAndOpenInterestWithoutData) {
    std::vector<PriceRecord> records;
    for (int k = 1; k <= 30; ++k) records.push_back(chart::testing::dayAt(5000 + k, 20 + static_cast<float>(k % 5)));
    ChartRun run(chartSettings("NV"));
    run.writeData("NV.VSL", encodePriceRecords(records));
    // A chart built without volume says so under the chart menu until the first key.
    const std::string built = run.run("{F10}{text built.txt}Q");
    EXPECT_EQ(dumpText(run.file("built.txt"), 1, 1, 4), "Tech");
    EXPECT_EQ(dumpText(run.file("built.txt"), 2, 1, 32), "Sorry no volume data was found. ");
    EXPECT_EQ(dumpRow(built, 2), std::string(80, ' ')) << "gone with the first key";
    EXPECT_EQ(dumpText(built, 1, 1, 4), "Tech");
    // "V" comes back to the key wait: the message stays and the menu bar is not printed again.
    const std::string volume = run.run("{F10}V");
    EXPECT_EQ(dumpText(volume, 2, 1, 32), "Sorry no volume data was found. ");
    EXPECT_EQ(dumpText(volume, 1, 1, 4), "Tech");

    ChartRun dat(chartSettings("D", "", "", ".DAT"));
    dat.writeData("D.DAT", chart::testing::foreignFileBytes(records, chart::FileKind::ForeignDaily));
    const std::string after = dat.run("{F10}O{text during.txt}");
    EXPECT_EQ(dumpText(dat.file("during.txt"), 2, 1, 40), "Sorry, no Open Interest data was found. ");
    EXPECT_EQ(dumpRow(after, 2), std::string(80, ' ')) << "the loop top wipes the message afterwards";
    EXPECT_EQ(dumpText(after, 1, 1, 4), "Tech");
}

TEST(VistrelChartCommands, OpenInterestBarsFromAFuturesFile) {
    std::vector<PriceRecord> records;
    for (int k = 1; k <= 41; ++k)
        records.push_back(
            chart::testing::dayAt(5000 + k, 20 + static_cast<float>(k % 5), 500, 1000 + 10 * static_cast<float>(k)));
    ChartRun run(chartSettings("F", "", "", ".FUT"));
    run.writeData("F.FUT", chart::testing::foreignFileBytes(records, chart::FileKind::ForeignFutures));
    const auto pixels = run.pixels("{F10}O");
    // 40 days (the last record is not used), bars from day 2 on, in Main Chart Color.
    int columns = 0;
    for (int x = 4; x <= 590; ++x) columns += pixelAt(pixels, x, 346) == 14;
    EXPECT_EQ(columns, 39) << "day 1 is left empty";
}

TEST(VistrelChartCommands, ChangeRedrawsInsideTheTypedRangeAndRedrawKeepsIt) {
    ChartRun run(chartSettings("MSFT"));
    const auto first = run.pixels("{F10}");
    const auto changed = run.pixels("{F10}C40{Enter}20{Enter}");
    const auto redrawn = run.pixels("{F10}C40{Enter}20{Enter}R");
    EXPECT_NE(chartArea(changed), chartArea(first));
    EXPECT_EQ(chartArea(redrawn), chartArea(changed)) << "Redraw restores the chart drawn after Change";
    // Low 40 and high 20 are swapped to 20..40 (span 20: base 20, step 20 / 19, lines at
    // INT(20 + k x step)); the label " 25" sits at 180 - round(5 / 20 x 184) = 134, its
    // top row at pixel row 182.
    bool lit = false;
    for (int x = 596; x <= 637; ++x) lit = lit || pixelAt(changed, x, 182) == 4 || pixelAt(changed, x, 183) == 4;
    EXPECT_TRUE(lit);
    const std::string dump = run.run("{F10}C40{Enter}20{Enter}");
    EXPECT_EQ(dumpText(dump, 3, 1, 4), "MSFT") << "the header is drawn again";
    EXPECT_EQ(dumpText(dump, 1, 1, 4), "Tech");
}

TEST(VistrelChartCommands, KeysThatAreNoCommandChangeNothing) {
    ChartRun run(chartSettings("GOOG"));
    const auto before = run.pixels("{F10}");
    for (const char* key : {"{F1}", "z", "{Up}", "{Alt-B}", "5"}) {
        EXPECT_EQ(run.pixels(std::string("{F10}") + key), before) << key;
        EXPECT_EQ(dumpText(run.run(std::string("{F10}") + key), 1, 1, 4), "Tech") << key;
    }
}

}  // namespace
}  // namespace vsl::testing
