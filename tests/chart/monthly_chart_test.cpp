// A monthly chart built in-process on a fake frontend: one bar per calendar month, the
// "Monthly" header, mm/yy date labels, and a study computed over the months.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/loading/load_series.h"
#include "chart/shell/command_loop.h"
#include "chart/shell/vistrel_app.h"
#include "tests/chart/chart_test_support.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/temp_dir.h"

namespace vsl::chart {
namespace {

// Tests call chart() first, which loads the days and builds the screen, and may then type keys
// with run(). The outcome is read from the state and from the characters on the screen.
struct MonthlyChart : ::testing::Test {
    vsl::testing::TempDir dir;
    vsl::testing::FakeFrontend frontend;
    // Built on the frontend, so it must stay declared after it: members are constructed in the
    // order of their declaration.
    Machine machine{frontend};
    VistrelState state;
    std::vector<PriceRecord> days;

    // 300 weekdays from Tuesday 01/02/90 (to early 1991) with closes that rise and fall.
    void chart() {
        days = testing::weekdays(*textToDay("01/02/90"), 300);
        // The weekday dates are kept and the closes replaced by a wave between 40 and 60, rounded
        // to tenths, so that month ends differ from one another.
        for (std::size_t k = 0; k < days.size(); ++k)
            days[k] = testing::dayAt(
                days[k].day, 50 + static_cast<float>(std::round(100 * std::sin(static_cast<double>(k) / 9)) / 10), 100);
        vsl::testing::writeFile(dir / "T.VSL", encodePriceRecords(days));
        state.colours = kDefaultColours;
        state.chartMode = ChartMode::Monthly;
        state.field(kTicker) = "T";
        SeriesLoad series = readSeriesFile(dir / "T.VSL", FileKind::Price, "300", "", "T");
        // A failed assertion leaves only this function; the calling test goes on and its own
        // checks then fail as well.
        ASSERT_TRUE(series.ok()) << series.refusal;
        state.priceSeries = std::move(series.series);
        state.chartScale = series.scale;
        ASSERT_EQ(fullBuild(machine, state), Screen::LoopTop);
        loopTop(machine, state);
    }
    void run(const std::string& keys) {
        frontend.type(keys);
        Screen current = Screen::KeyWait;
        // The screens run one after another until one leads back to setup or startup, or RunEnded
        // is thrown. The exception is swallowed so that the test can look at the state left
        // behind.
        try {
            while (current != Screen::Setup && current != Screen::Startup) current = runScreen(current, machine, state);
        } catch (const RunEnded&) {
        }
    }
    // Screen columns count from 1, so column c is at index c - 1 of the text.
    std::string row(int number) const {
        std::string text;
        for (int column = 1; column <= 80; ++column) text += static_cast<char>(machine.characterAt(number, column));
        return text;
    }
};

// The last day of each calendar month of the days, found by a plain walk.
std::vector<PriceRecord> lastDaysOfMonths(const std::vector<PriceRecord>& days) {
    std::vector<PriceRecord> last;
    for (std::size_t k = 0; k < days.size(); ++k) {
        // The size is tested first so that the day after the last is not read. The unfinished
        // final month counts as a month too.
        const bool monthEnds =
            k + 1 == days.size() || calendarDate(days[k + 1].day).month != calendarDate(days[k].day).month;
        if (monthEnds) last.push_back(days[k]);
    }
    return last;
}

TEST_F(MonthlyChart, OneBarAMonthUnderAMonthlyHeaderWithMonthAndYearLabels) {
    chart();
    const std::vector<PriceRecord> months = lastDaysOfMonths(days);
    ASSERT_EQ(state.dayCount(), static_cast<int>(months.size()));
    for (std::size_t k = 0; k < months.size(); ++k) {
        EXPECT_EQ(state.day(static_cast<int>(k) + 1).day, months[k].day) << "dated by its last day";
        EXPECT_EQ(state.day(static_cast<int>(k) + 1).close, months[k].close);
    }
    // The 32 characters are 3 for the ticker, 8 for each date, 4 for " to " and 9 for "  Monthly".
    EXPECT_EQ(row(3).substr(0, 32),
              "T  " + dayToText(months.front().day) + " to " + dayToText(months.back().day) + "  Monthly");
    // Labelled as any chart is (the first bar past each further 65 units, and the last).
    const std::string labels = row(18);
    EXPECT_NE(labels.find("01/90 02/90"), std::string::npos) << labels;
    EXPECT_NE(labels.find("12/90"), std::string::npos) << labels;
    const std::string lastDate = dayToText(months.back().day);  // "mm/dd/yy"
    // Joins "mm/" and "yy" from "mm/dd/yy": 02/25/91 becomes 02/91.
    EXPECT_NE(labels.find(lastDate.substr(0, 3) + lastDate.substr(6, 2)), std::string::npos) << labels;
    EXPECT_EQ(labels.find("01/31"), std::string::npos) << "no month and day labels";
}

TEST_F(MonthlyChart, MomentumRunsOverTheMonthsAsOverDays) {
    chart();
    run("TM3\r");
    const std::vector<PriceRecord> months = lastDaysOfMonths(days);
    // Makes sure the loop below has bars to check; 300 weekdays from 01/02/90 reach into a
    // fourteenth month.
    ASSERT_GT(months.size(), 6u);
    // Bar i is compared with the bar three months earlier: bar 5 is the close at index 4 less the
    // one at index 1.
    for (std::size_t i = 5; i <= months.size(); ++i)
        EXPECT_EQ(state.studyValues.at(static_cast<int>(i)), months[i - 1].close - months[i - 4].close) << "bar " << i;
}

}  // namespace
}  // namespace vsl::chart
