// PgDn and PgUp at the chart command loop, in-process on a fake frontend: the files of the
// data folder in listing order, the same range, the settings saved, the old chart's state
// forgotten, the ends of the folder and a file that cannot be charted.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/loading/load_series.h"
#include "chart/shell/command_loop.h"
#include "chart/shell/folder_flip_command.h"
#include "chart/shell/load_stage.h"
#include "tests/chart/chart_test_support.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/temp_dir.h"

namespace vsl::chart {
namespace {

std::string rowText(const Display& display, int row) {
    std::string text;
    for (int column = 1; column <= 80; ++column) text += static_cast<char>(display.shownCell(row, column).character);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Row 2 as it stood at every wait: messages shown during a pause are seen.
struct RowWatcher : vsl::testing::FakeFrontend {
    std::vector<std::string> row2;
    void wait(KeyQueue& keys, std::optional<double> deadline, WaitKind kind) override {
        if (display() && display()->mode() == ScreenMode::Graphics) row2.push_back(rowText(*display(), 2));
        FakeFrontend::wait(keys, deadline, kind);
    }
};

struct FolderFlipScreen : ::testing::Test {
    vsl::testing::TempDir dir;
    RowWatcher frontend;
    Machine machine{frontend};
    VistrelState state;

    void writePrices(const std::string& name, int firstDay, int days) {
        vsl::testing::writeFile(dir / name, encodePriceRecords(testing::weekdays(firstDay, days)));
    }
    // The chart of `ticker` built as F10 builds it, asking for the last 30 days.
    void chart(const std::string& ticker) {
        state.colours = kDefaultColours;
        state.chartMode = ChartMode::Daily;
        state.configDir = dir.path().string() + "/";
        state.field(kDataPath) = dir.path().string() + "/";
        state.field(kExtension) = ".VSL";
        state.field(kBeginAt) = "30";
        state.field(kTicker) = ticker;
        SeriesLoad load = loadTickerSeries(machinePathContext(machine, state.configDir), state.field(kDataPath), ticker,
                                           ".VSL", "30", "");
        ASSERT_TRUE(load.ok()) << load.refusal;
        state.priceSeries = std::move(load.series);
        state.chartScale = load.scale;
        ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop);
    }
    std::string header() const { return rowText(machine.display(), 3); }
};

TEST_F(FolderFlipScreen, PgDnAndPgUpChartTheFilesBesideInListingOrder) {
    writePrices("AAA.VSL", 2000, 60);
    writePrices("BBB.VSL", 3000, 60);
    writePrices("CCC.VSL", 4000, 60);
    vsl::testing::writeFile(dir / "ZZZ.OLD", encodePriceRecords(testing::weekdays(2000, 60)));
    chart("AAA");
    struct Step {
        FlipDirection direction;
        const char* ticker;
        int firstDay;  // of the file: the chart shows its last 30 weekdays
        bool beeps;
    };
    const Step steps[] = {
        {FlipDirection::Next, "BBB", 3000, false},     {FlipDirection::Next, "CCC", 4000, false},
        {FlipDirection::Previous, "BBB", 3000, false}, {FlipDirection::Next, "CCC", 4000, false},
        {FlipDirection::Next, "CCC", 4000, true},  // the last file: the chart stays
    };
    for (const Step& step : steps) {
        const int beepsBefore = machine.beepCount();
        state.lineTools.drawPending = true;  // what a new chart forgets
        state.lineColor = 9;
        const Screen next = flipChart(machine, state, step.direction);
        if (step.beeps) {
            EXPECT_EQ(next, Screen::KeyWait);
            EXPECT_EQ(machine.beepCount(), beepsBefore + 1);
            EXPECT_TRUE(state.lineTools.drawPending) << "nothing of the chart changes";
        } else {
            ASSERT_EQ(next, Screen::FullBuild) << step.ticker;
            EXPECT_EQ(machine.beepCount(), beepsBefore);
            EXPECT_FALSE(state.lineTools.drawPending) << step.ticker;
            EXPECT_EQ(state.lineColor, 1) << "as the setup screen sets it for a new chart";
            EXPECT_EQ(fullBuild(machine, state), Screen::LoopTop);
        }
        EXPECT_EQ(state.field(kTicker), step.ticker);
        ASSERT_EQ(state.dayCount(), 30) << "the same range request";
        const std::vector<PriceRecord> file = testing::weekdays(step.firstDay, 60);
        EXPECT_EQ(state.day(1).day, file[30].day) << step.ticker;
        EXPECT_EQ(header().substr(0, 5), std::string(step.ticker) + "  ");
        // Saved as F10 saves it, so Esc to the setup screen shows the new ticker.
        EXPECT_EQ(vsl::testing::readFile(dir / "vistrel.cfg"),
                  "15,1,0,\"" + state.field(kDataPath) + "\",\"" + step.ticker + "\",\"30\",\"\",\".VSL\",1\r\n");
    }
    state.field(kTicker) = "AAA";
    EXPECT_EQ(flipChart(machine, state, FlipDirection::Previous), Screen::KeyWait) << "the first file";
}

TEST_F(FolderFlipScreen, AFileThatCannotBeChartedIsPassedOverWithItsReason) {
    writePrices("AAA.VSL", 2000, 60);
    std::vector<PriceRecord> bad = testing::weekdays(3000, 60);
    bad[40].close = std::numeric_limits<float>::quiet_NaN();
    vsl::testing::writeFile(dir / "BAD.VSL", encodePriceRecords(bad));
    vsl::testing::writeFile(dir / "BAE.VSL", "");  // empty: no such price file
    writePrices("CCC.VSL", 4000, 60);
    chart("AAA");
    const double start = frontend.now();
    ASSERT_EQ(flipChart(machine, state, FlipDirection::Next), Screen::FullBuild);
    EXPECT_EQ(state.field(kTicker), "CCC");
    EXPECT_EQ(frontend.now() - start, 4) << "two seconds for each file passed over";
    EXPECT_NE(std::find(frontend.row2.begin(), frontend.row2.end(), "BAD skipped: Error - Bad number in record 41"),
              frontend.row2.end());
    EXPECT_NE(std::find(frontend.row2.begin(), frontend.row2.end(), "BAE skipped: Error - File not found"),
              frontend.row2.end());
    EXPECT_EQ(rowText(machine.display(), 2), "") << "row 2 wiped after the pause";
    EXPECT_TRUE(std::filesystem::exists(dir / "BAD.VSL")) << "nothing is changed in a file passed over";

    // Backwards over the same file, and to the first one.
    ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop);
    ASSERT_EQ(flipChart(machine, state, FlipDirection::Previous), Screen::FullBuild);
    EXPECT_EQ(state.field(kTicker), "AAA");
}

}  // namespace
}  // namespace vsl::chart
