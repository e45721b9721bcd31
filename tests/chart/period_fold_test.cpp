/*
 * Checks the folding of daily price records into weekly and monthly bars. The first test pins
 * where a period ends, the rule that decides which days share a bar. The others hand whole runs of
 * days, oldest first, to foldIntoPeriods and compare the bars it returns, including days whose
 * open, low, close or open interest is 0. Dates are compared as text, so a failure shows a
 * readable date instead of a day number.
 */
#include "chart/loading/period_fold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/calendar.h"
#include "tests/chart/chart_test_support.h"

namespace vsl::chart {
namespace {

using testing::dayOn;

// The result is dereferenced unchecked, so each date in the table must be one textToDay can parse.
int dayOf(const char* date) { return *textToDay(date); }

// Weeks run Saturday to Friday, so a day maps forward to the Friday on or after it. Months end on
// their last calendar day, whether or not it is a trading day.
TEST(PeriodFold, LastDayOfEachPeriod) {
    struct Case {
        const char* day;
        BarPeriod period;
        const char* last;
    };
    const Case cases[] = {
        {"02/07/90", BarPeriod::Week, "02/09/90"},  // Wednesday: that week's Friday
        {"02/09/90", BarPeriod::Week, "02/09/90"},  // a Friday ends its own week
        {"02/10/90", BarPeriod::Week, "02/16/90"},  // Saturday starts the next week
        {"02/11/90", BarPeriod::Week, "02/16/90"},  // and Sunday belongs to it
        {"02/07/90", BarPeriod::Month, "02/28/90"}, {"02/01/92", BarPeriod::Month, "02/29/92"},  // a leap year
        {"12/15/99", BarPeriod::Month, "12/31/99"}, {"01/31/00", BarPeriod::Month, "01/31/00"},
    };
    for (const Case& c : cases) EXPECT_EQ(dayToText(lastDayOfPeriod(dayOf(c.day), c.period)), c.last) << c.day;
}

// A bar takes the first day's open, the highest high, the lowest low, the last close and the
// summed volume. August in the first case gives open 10, high max(12, 13), low min(9, 10), close
// 12 and volume 100 + 200. The bar's date is its last day in the data, so September's is 09/04/90,
// not 09/30/90.
TEST(PeriodFold, MonthlyBarsTakeTheWeeklyRulesOverCalendarMonths) {
    struct Bar {
        std::string date;
        float open, high, low, close, volume;
    };
    struct Case {
        const char* label;
        std::vector<PriceRecord> days;
        std::vector<Bar> bars;
    };
    const Case cases[] = {
        {"a month that starts on a weekend opens on its first trading day",
         {dayOn("08/30/90", 10, 12, 9, 11, 100), dayOn("08/31/90", 11, 13, 10, 12, 200),
          dayOn("09/03/90", 12, 15, 11, 14, 300), dayOn("09/04/90", 14, 14, 8, 13, 400)},
         {{"08/31/90", 10, 13, 9, 12, 300}, {"09/04/90", 12, 15, 8, 13, 700}}},
        {"a month boundary inside a week splits the week",
         {dayOn("01/30/90", 5, 6, 4, 5, 1), dayOn("01/31/90", 5, 7, 4, 6, 2), dayOn("02/01/90", 6, 8, 5, 7, 3),
          dayOn("02/02/90", 7, 9, 6, 8, 4)},
         {{"01/31/90", 5, 7, 4, 6, 3}, {"02/02/90", 6, 9, 5, 8, 7}}},
        {"a month with one trading day is that day",
         {dayOn("03/30/90", 20, 21, 19, 20, 5), dayOn("04/02/90", 21, 23, 18, 22, 6),
          dayOn("05/01/90", 22, 24, 21, 23, 7)},
         {{"03/30/90", 20, 21, 19, 20, 5}, {"04/02/90", 21, 23, 18, 22, 6}, {"05/01/90", 22, 24, 21, 23, 7}}},
        {"a gap of several months starts one new bar, none empty between",
         {dayOn("01/15/90", 1, 2, 1, 2, 1), dayOn("01/16/90", 2, 3, 1, 3, 1), dayOn("06/15/90", 3, 4, 2, 4, 1)},
         {{"01/16/90", 1, 3, 1, 3, 2}, {"06/15/90", 3, 4, 2, 4, 1}}},
        {"a year boundary: December and January apart",
         {dayOn("12/28/90", 30, 31, 29, 30, 10), dayOn("12/31/90", 30, 32, 28, 31, 10),
          dayOn("01/02/91", 31, 33, 30, 32, 10)},
         {{"12/31/90", 30, 32, 28, 31, 20}, {"01/02/91", 31, 33, 30, 32, 10}}},
    };
    for (const Case& c : cases) {
        const FoldedSeries folded = foldIntoPeriods(c.days, 0, BarPeriod::Month);
        // Must stop here on a mismatch, since the loop below indexes folded.bars by the expected
        // count.
        ASSERT_EQ(folded.bars.size(), c.bars.size()) << c.label;
        for (std::size_t k = 0; k < c.bars.size(); ++k) {
            const PriceRecord& got = folded.bars[k];
            const Bar& want = c.bars[k];
            EXPECT_EQ(dayToText(got.day), want.date) << c.label << " bar " << k + 1;
            // Exact comparison holds because the prices and volumes are small whole numbers, which
            // a float stores without rounding.
            EXPECT_EQ(got.open, want.open) << c.label << " bar " << k + 1;
            EXPECT_EQ(got.high, want.high) << c.label << " bar " << k + 1;
            EXPECT_EQ(got.low, want.low) << c.label << " bar " << k + 1;
            EXPECT_EQ(got.close, want.close) << c.label << " bar " << k + 1;
            EXPECT_EQ(got.volume, want.volume) << c.label << " bar " << k + 1;
        }
    }
}

TEST(PeriodFold, OpenInterestLowsAndTheLargestVolume) {
    // Open interest of the last day that has one; a zero low does not pull the month down;
    // a month without a close is dated by its last day.
    const std::vector<PriceRecord> days = {
        dayOn("03/01/90", 0, 5, 0, 5, 50, 10), dayOn("03/02/90", 7, 8, 4, 6, 60, 0),
        dayOn("03/30/90", 9, 9, 3, 8, 70, 12), dayOn("04/02/90", 3, 9, 2, 0, 10, 0),
        dayOn("04/03/90", 3, 9, 2, 0, 10, 0),
    };
    // The 100 is the largest volume to start from; March's total passes it, April's 10 + 10 does
    // not.
    const FoldedSeries folded = foldIntoPeriods(days, 100, BarPeriod::Month);
    ASSERT_EQ(folded.bars.size(), 2u);
    EXPECT_EQ(folded.bars[0].open, 7.0f) << "the first open that is not 0";
    // The lows are 0, 4 and 3; the 0 is passed over.
    EXPECT_EQ(folded.bars[0].low, 3.0f);
    EXPECT_EQ(folded.bars[0].openInterest, 12.0f);
    EXPECT_EQ(dayToText(folded.bars[1].day), "04/03/90");
    EXPECT_EQ(folded.largestVolume, 180.0f) << "raised to March's 50 + 60 + 70";
    // With no days to fold, the starting volume comes back unchanged.
    EXPECT_EQ(foldIntoPeriods({}, 7, BarPeriod::Month).largestVolume, 7.0f);
}

}  // namespace
}  // namespace vsl::chart
