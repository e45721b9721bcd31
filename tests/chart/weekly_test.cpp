/*
 * Checks how daily price records fold into weekly or monthly bars, first through foldIntoWeeks on
 * plain vectors, then through convertToChartPeriod on a whole chart state. The first route takes
 * the days and a largest volume and returns new bars, with that volume raised where a bar exceeds
 * it. The second replaces the series inside the state, where record 0 is a filler and days start
 * at 1, and may print a line on the text screen.
 */
#include "chart/loading/weekly_conversion.h"
#include "chart/shell/command_loop.h"

#include <gtest/gtest.h>

#include "chart/core/vistrel_state.h"
#include "shared/calendar.h"
#include "tests/chart/chart_test_support.h"
#include "tests/support/fake_frontend.h"

namespace vsl::chart {
namespace {

using testing::dayOn;

TEST(WeeklyConversion, TenTradingDaysFoldIntoTwoFridayWeeks) {
    // Monday 02/05/90 to Friday 02/16/90.
    std::vector<PriceRecord> days;
    const char* dates[] = {"02/05/90", "02/06/90", "02/07/90", "02/08/90", "02/09/90",
                           "02/12/90", "02/13/90", "02/14/90", "02/15/90", "02/16/90"};
    for (int k = 0; k < 10; ++k) {
        // Day k opens at 20 + k, with its high 3 above, its low 1 below and its close 1 above. Day
        // 2 gets a high of 22 + 13 = 35 and day 7 a low of 27 - 6 = 21, so one week's high and the
        // other's low come from midweek.
        const float base = 20 + static_cast<float>(k);
        days.push_back(dayOn(dates[k], base, base + 3 + (k == 2 ? 10 : 0), base - 1 - (k == 7 ? 5 : 0), base + 1,
                             100 * static_cast<float>(k + 1)));
    }
    // 1000 is the largest daily volume, which the weekly sums overtake: the second week gives 600
    // + 700 + 800 + 900 + 1000 = 4000.
    const WeeklySeries weekly = foldIntoWeeks(days, 1000);
    ASSERT_EQ(weekly.weeks.size(), 2u);
    const PriceRecord& first = weekly.weeks[0];
    EXPECT_EQ(dayToText(first.day), "02/09/90");
    EXPECT_EQ(first.open, 20.0f) << "the first day's open";
    EXPECT_EQ(first.high, 35.0f) << "the week's highest high";
    EXPECT_EQ(first.low, 19.0f) << "the week's lowest low";
    EXPECT_EQ(first.close, 25.0f) << "the Friday close";
    EXPECT_EQ(first.volume, 1500.0f) << "the sum of five volumes";
    const PriceRecord& second = weekly.weeks[1];
    EXPECT_EQ(dayToText(second.day), "02/16/90");
    EXPECT_EQ(second.open, 25.0f);
    EXPECT_EQ(second.low, 21.0f);
    EXPECT_EQ(second.close, 30.0f);
    EXPECT_EQ(second.volume, 4000.0f);
    EXPECT_EQ(weekly.largestVolume, 4000.0f) << "raised to the largest weekly volume";
}

TEST(WeeklyConversion, HolidaysZeroLowsGapsAndSaturdays) {
    struct Case {
        const char* label;
        std::vector<PriceRecord> days;
        std::vector<std::string> weekDates;
        // One entry per expected week, in step with weekDates: the loop below indexes both after
        // checking just the length of weekDates.
        std::vector<float> lows;
    };
    // A week runs from Saturday to Friday. 02/03/90 is a Saturday and so shares a week with Friday
    // 02/09/90, while Saturday 02/10/90 starts the next one. The bar takes the date of the last
    // day present in its week.
    const Case cases[] = {
        {"a holiday Friday: the week is dated by its Thursday",
         {dayOn("02/05/90", 1, 2, 1, 2, 1), dayOn("02/08/90", 1, 2, 1, 2, 1), dayOn("02/12/90", 1, 2, 1, 2, 1)},
         {"02/08/90", "02/12/90"},
         {1, 1}},
        {"a zero low does not pull the week down; all-zero lows stay 0",
         {dayOn("02/05/90", 1, 9, 0, 2, 1), dayOn("02/06/90", 1, 9, 4, 2, 1), dayOn("02/07/90", 1, 9, 0, 2, 1),
          dayOn("02/12/90", 1, 9, 0, 2, 1), dayOn("02/13/90", 1, 9, 0, 2, 1)},
         {"02/07/90", "02/13/90"},
         {4, 0}},
        {"two days three weeks apart: weeks 1 and 2, none empty between",
         {dayOn("02/05/90", 1, 2, 1, 2, 1), dayOn("02/26/90", 1, 2, 1, 2, 1)},
         {"02/05/90", "02/26/90"},
         {1, 1}},
        {"a first day on a Saturday opens its own week",
         {dayOn("02/03/90", 1, 2, 1, 2, 1), dayOn("02/09/90", 1, 2, 1, 2, 1), dayOn("02/10/90", 1, 2, 1, 2, 1)},
         {"02/09/90", "02/10/90"},
         {1, 1}},
        {"a week without a close is dated by its last day",
         {dayOn("02/05/90", 1, 2, 1, 0, 1), dayOn("02/06/90", 1, 2, 1, 0, 1), dayOn("02/12/90", 1, 2, 1, 3, 1)},
         {"02/06/90", "02/12/90"},
         {1, 1}},
    };
    for (const Case& c : cases) {
        const WeeklySeries weekly = foldIntoWeeks(c.days, 0);
        ASSERT_EQ(weekly.weeks.size(), c.weekDates.size()) << c.label;
        for (std::size_t k = 0; k < weekly.weeks.size(); ++k) {
            EXPECT_EQ(dayToText(weekly.weeks[k].day), c.weekDates[k]) << c.label << " week " << k + 1;
            EXPECT_EQ(weekly.weeks[k].low, c.lows[k]) << c.label << " week " << k + 1;
        }
    }
}

// A 0 counts as no value in these two fields. The open is sought from the front, passing over the
// 0 on 02/05/90, and the open interest from the back, passing over the 0 on 02/08/90.
TEST(WeeklyConversion, OpenInterestAndOpenTakeTheirRules) {
    const std::vector<PriceRecord> days = {dayOn("02/05/90", 0, 5, 4, 5, 1, 10), dayOn("02/06/90", 7, 8, 4, 6, 1, 0),
                                           dayOn("02/07/90", 9, 9, 4, 8, 1, 12), dayOn("02/08/90", 3, 9, 4, 7, 1, 0)};
    const WeeklySeries weekly = foldIntoWeeks(days, 0);
    ASSERT_EQ(weekly.weeks.size(), 1u);
    EXPECT_EQ(weekly.weeks[0].open, 7.0f) << "the first open that is not 0";
    EXPECT_EQ(weekly.weeks[0].openInterest, 12.0f) << "the last open interest that is not 0";
}

// The step of the chart build: the series in the state replaced by its weeks or months,
// with the "Converting to ..." line over the loading box, only in weekly or monthly mode
// and from 14 days.
TEST(WeeklyConversion, TheBuildStepFoldsOnlyWeeklyOrMonthlyLoadsOfFourteenDaysOrMore) {
    struct Case {
        const char* label;
        int chartMode;
        int days;
        int dayCountAfter;
        const char* line;     // nothing when no line is shown
        float largestVolume;  // record k has volume 100 k
    };
    const char* weekly = "            Converting to weekly          ";
    const char* monthly = "            Converting to monthly         ";
    // With 20 weekdays the last week holds days 16 to 20, so its volume is 100 * 90 = 9000. For
    // months, 02/05/90 to 02/28/90 has 18 weekdays, and 1 + ... + 18 = 171 gives 17100, more than
    // March's 1900 + 2000.
    const Case cases[] = {
        {"weekly, 20 weekdays from a Monday: four weeks", 2, 20, 4, weekly, 100 * (16 + 17 + 18 + 19 + 20)},
        {"weekly, 14 weekdays: folded", 2, 14, 3, weekly, 100 * (11 + 12 + 13 + 14)},
        {"weekly, 13 weekdays: stays daily, no line", 2, 13, 13, nullptr, 1300},
        {"weekly, 10 weekdays: stays daily, no line", 2, 10, 10, nullptr, 1000},
        {"daily, 20 weekdays: stays daily", 1, 20, 20, nullptr, 2000},
        {"monthly, 20 weekdays from 02/05/90: February's 18 and March's 2", 3, 20, 2, monthly, 100 * 171},
        {"monthly, 13 weekdays: stays daily, no line", 3, 13, 13, nullptr, 1300},
        {"a number the program does not know counts as weekly", 7, 20, 4, weekly, 100 * (16 + 17 + 18 + 19 + 20)},
    };
    // Both texts are 42 characters long, so one width serves weekly, monthly and the blank run
    // expected when nothing is printed.
    const std::size_t width = std::string(weekly).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        vsl::testing::FakeFrontend frontend;
        Machine machine(frontend);
        machine.setTextMode();
        VistrelState state;
        state.colours = kDefaultColours;
        state.chartMode = ChartMode{c.chartMode};
        const std::vector<PriceRecord> days = testing::weekdays(*textToDay("02/05/90"), c.days);
        // The state counts days from 1, so a filler goes in at index 0; that is why the size after
        // folding is dayCountAfter + 1.
        state.priceSeries.assign(1, PriceRecord{});
        state.priceSeries.insert(state.priceSeries.end(), days.begin(), days.end());
        state.chartScale.dayCount = c.days;
        state.chartScale.largestVolume = 100 * static_cast<float>(c.days);
        // 99 is a marker set by hand: it must come back unchanged, whatever the bars hold.
        state.chartScale.highest = 99;
        convertToChartPeriod(machine, state);

        EXPECT_EQ(state.dayCount(), c.dayCountAfter);
        ASSERT_EQ(state.priceSeries.size(), static_cast<std::size_t>(c.dayCountAfter) + 1);
        EXPECT_EQ(state.day(c.dayCountAfter).day, days.back().day) << "the last bar is dated by the last day";
        EXPECT_EQ(state.chartScale.highest, 99) << "the extremes stay as loaded";
        EXPECT_EQ(state.chartScale.largestVolume, c.largestVolume) << "raised to the largest bar's volume";
        std::string shown;
        for (int column = 18; column < 18 + static_cast<int>(width); ++column)
            shown += static_cast<char>(machine.characterAt(12, column));
        EXPECT_EQ(shown, c.line ? std::string(c.line) : std::string(width, ' '));
        if (!c.line) continue;
        // Column 30 holds the C of Converting, as the text starts at column 18 with 12 blanks.
        EXPECT_EQ(machine.display().cell(0, 12, 30).foreground, state.colour(ColourItem::helpScreenText));
        EXPECT_EQ(machine.display().cell(0, 12, 30).background, state.colour(ColourItem::helpBackground));
    }
}

TEST(WeeklyConversion, MoreThanAThousandWeeksAreAllKept) {
    std::vector<PriceRecord> days;
    // One day per week, numbered from -5000 to -5000 + 7 * 1499 = 5493, which fits the 16-bit day.
    // The series steps from -2 to 5, so days on either side of 0 must still land in separate
    // weeks.
    for (int w = 0; w < 1500; ++w)
        days.push_back(PriceRecord{static_cast<std::int16_t>(-5000 + 7 * w), 1, 2, 1, 2, 1, 0});
    const WeeklySeries weekly = foldIntoWeeks(days, 0);
    EXPECT_EQ(weekly.weeks.size(), 1500u);
    EXPECT_TRUE(foldIntoWeeks({}, 5).weeks.empty());
}

}  // namespace
}  // namespace vsl::chart
