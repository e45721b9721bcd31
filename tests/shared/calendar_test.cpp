/*
 * Checks the conversions between month/day/year text, calendar parts and the signed 16-bit day
 * number, in which 1 is 01/01/83 and 0 the day before. Tables of worked cases fix single values
 * and limits, and a failing case is printed with its input. Two long loops then walk whole ranges
 * of days and demand that each one comes back unchanged. The weekday, separator and clock-text
 * helpers are checked against the same numbering and date form.
 */
#include "shared/calendar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vsl {
namespace {

TEST(Calendar, DayToTextWritesMonthDayAndTwoDigitYear) {
    const std::pair<int, const char*> cases[] = {
        {1, "01/01/83"},     {0, "12/31/82"},      {2558, "01/01/90"},  {1886, "02/29/88"},
        {6209, "12/31/99"},  {6210, "01/01/00"},   {16062, "12/22/26"}, {-3651, "01/01/73"},
        {32767, "09/16/72"}, {-32768, "04/13/93"},  // the 16-bit ends: 2072 and 1893
    };
    for (auto [day, text] : cases) EXPECT_EQ(dayToText(day), text) << day;
}

TEST(Calendar, TextToDayReadsTypedDates) {
    const std::pair<const char*, int> cases[] = {
        {"01/01/83", 1},
        {"12/31/99", 6209},
        {"01/01/1990", 2558},
        {"01/01/90", 2558},
        {"02/29/88", 1886},
        {"1/1/83", 1},
        {"0001/0001/1983", 1},  // up to four digits each
        {" 01/01/90 ", 2558},
        // two-digit years: 73-99 are 19yy, 00-72 are 20yy
        {"01/01/73", -3651},
        {"01/01/00", 6210},
        {"1/1/0", 6210},
        {"02/29/00", 6269},  // 2000 is a leap year
        {"08/19/04", 7902},
        {"10/14/08", 9419},
        {"09/16/72", 32767},
        {"04/13/1893", -32768},
        {"12/22/2026", 16062},
    };
    // An optional equals a plain number just when it holds that number, so a refused date fails
    // here as well as a wrong day.
    for (auto [text, day] : cases) EXPECT_EQ(textToDay(text), day) << text;
}

TEST(Calendar, TextToDayRefusesWhatIsNotAStorableDate) {
    const char* cases[] = {
        "13/01/90",    "00/10/90",   "12/32/90", "01/00/90",  "02/30/90",   "02/29/89",  "02/29/1900",
        "04/31/90",    "ab/01/90",   "01/01/9x", "1/1",       "01/01",      "",          "/01/90",
        "01//90",      "01/01/",     "01-01-90", "01.01.90",  "01/01/90x",  "01/01/90/", "00001/01/90",
        "01/01/12345", "-1/01/90",   "+1/01/90", "01/01/099", "01/01/0083",
        "01/01/1800",  // a real date, before the 16-bit range
        "09/17/72",    // the day after the last storable one
        "12/31/72",    "04/12/1893",
    };
    // Refusal has to be an empty optional, because 0 and negative numbers are real days: 0 is
    // 12/31/82.
    for (const char* text : cases) EXPECT_EQ(textToDay(text), std::nullopt) << text;
}

TEST(Calendar, EveryStoredDayComesBackFromItsText) {
    // Two-digit years cover 1973 to 2072: every day from 01/01/73 to the last 16-bit day.
    for (int day = -3651; day <= kHighestDay; ++day) {
        // ASSERT ends the test at the first bad day, where EXPECT could report thousands.
        ASSERT_EQ(textToDay(dayToText(day)), day) << dayToText(day);
    }
    // Four-digit years reach every 16-bit day.
    for (int day = kLowestDay; day <= kHighestDay; ++day) {
        // Two digits do not lead back from the lowest days: -32768 is written 04/13/93, and 93 is
        // read as 1993. So the year is printed in full from the calendar parts.
        CalendarDate date = calendarDate(day);
        char text[16];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month, date.day, date.year);
        ASSERT_EQ(textToDay(text), day) << text;
        ASSERT_EQ(dayNumber(date), day);
    }
}

TEST(Calendar, WeekdayAndWeekAlignment) {
    EXPECT_EQ(weekday(1), 6);  // 01/01/83 is a Saturday
    EXPECT_EQ(weekday(2), 0);  // Sunday
    EXPECT_EQ(weekday(0), 5);
    EXPECT_EQ(weekday(-1), 4);
    // In C++ the remainder of a negative number is negative or zero: (-32768 + 5) % 7 is -3, and
    // adding 7 before the second % gives 4, a Thursday.
    EXPECT_EQ(weekday(-32768), ((-32768 + 5) % 7 + 7) % 7);
    // Ten days beyond both ends are walked too, so the weekday must hold for numbers that no
    // longer fit 16 bits.
    for (int day = kLowestDay - 10; day < kHighestDay + 10; ++day) {
        ASSERT_EQ(weekday(day + 1), (weekday(day) + 1) % 7) << day;
    }

    struct AlignCase {
        const char* label;
        int day, start, endAfter;
    };
    // The start is a Monday and endAfter the Sunday six days later. Saturday, day 1, goes back to
    // -4, while a Sunday moves on to the Monday after it.
    const AlignCase cases[] = {
        {"Wednesday 01/05/83", 5, 3, 9},
        {"Monday 01/03/83", 3, 3, 9},
        {"Friday 01/07/83", 7, 3, 9},
        {"Saturday 01/01/83", 1, -4, 2},
        {"Sunday 01/02/83: the next day's week", 2, 3, 9},
        {"Sunday 01/09/83", 9, 10, 16},
        {"negative Wednesday", -2, -4, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(weekStart(c.day), c.start) << c.label;
        EXPECT_EQ(weekEndAfter(c.day), c.endAfter) << c.label;
        EXPECT_EQ(weekday(weekStart(c.day)), 1) << c.label;
        EXPECT_EQ(weekday(weekEndAfter(c.day)), 0) << c.label;
    }
}

TEST(Calendar, SeparatorsAreNormalisedOneKindOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"01.15.90", "01/15/90"},   {"01/15-90", "01/15-90"},  {"01-02.90", "01/02.90"}, {"01-02-90", "01/02/90"},
        {"01\\02\\90", "01/02/90"}, {"01\\02.90", "01/02.90"}, {"010290", "010290"},     {"", ""},
    };
    // One kind of separator is turned into slashes and a second kind stays: 01-02.90 becomes
    // 01/02.90. Text that already has a slash is left alone, as 01/15-90 shows.
    for (auto [text, expected] : cases) EXPECT_EQ(normaliseDateSeparators(text), expected) << text;
}

TEST(Calendar, TodayComesFromTheClockText) {
    EXPECT_EQ(todayText("12-22-2026"), "12/22/26");
    EXPECT_EQ(todayText("01-01-1983"), "01/01/83");
    EXPECT_EQ(todayDay("12-22-2026"), 16062);
    EXPECT_EQ(todayDay("01-01-1983"), 1);
    // The last storable day, 32767, is 09/16/72; 06/30 lies 78 days earlier, hence 32689.
    EXPECT_EQ(todayDay("06-30-2072"), 32689);  // the window keeps today's date working up to 2072
}

TEST(Calendar, ParseCalendarDateForSettingTheClock) {
    EXPECT_EQ(parseCalendarDate("12/22/26"), (CalendarDate{2026, 12, 22}));
    EXPECT_EQ(parseCalendarDate("2/29/88"), (CalendarDate{1988, 2, 29}));
    EXPECT_EQ(parseCalendarDate("07/04/1976"), (CalendarDate{1976, 7, 4}));
    EXPECT_EQ(parseCalendarDate("02/29/1900"), std::nullopt);
    EXPECT_EQ(parseCalendarDate("01/01/2100"), std::nullopt);  // no day number could hold it
    EXPECT_EQ(parseCalendarDate("12-22-26"), std::nullopt);    // callers normalise first
}

}  // namespace
}  // namespace vsl
