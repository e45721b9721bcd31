// Day numbers and their "mm/dd/yy" text. Day 1 is 01/01/83 (serial - 30316, serial 1
// being 12/31/1899); every stored day is a signed 16-bit number, 1893 to 2072.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vsl {

inline constexpr int kDaySerialOffset = 30316;
inline constexpr int kLowestDay = -32768;  // the range a price record can hold
inline constexpr int kHighestDay = 32767;

struct CalendarDate {
    int year = 1983;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    bool operator==(const CalendarDate&) const = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
// Day number of any Gregorian date (no range check; the date must be valid).
int dayNumber(const CalendarDate& date);
// Calendar date of any day number.
CalendarDate calendarDate(int day);

// "mm/dd/yy" with leading zeros and the last two digits of the year.
std::string dayToText(int day);

// Month, day and year separated by "/", each of one to four digits (blanks around the
// whole text are ignored). A one- or two-digit year 73-99 means 1973-1999 and 00-72 means
// 2000-2072, so every stored day comes back from its own text; three or four digits are
// the year as written and must be 100 or more. Invalid dates (month 13, 02/30, letters)
// and days beyond the signed 16-bit range give nothing.
std::optional<int> textToDay(std::string_view text);

// 0 Sunday ... 6 Saturday; day 1 is a Saturday.
int weekday(int day);
// The Monday that starts the grid page showing the day (for a Sunday, the next day).
int weekStart(int day);
// The first Sunday after the day (for a Sunday, the Sunday a week later).
int weekEndAfter(int day);

// Only one kind of separator becomes "/": the text is kept when it holds "/", else every
// "-", else every "\", else every "." is replaced (01-02.90 -> 01/02.90).
std::string normaliseDateSeparators(std::string_view text);

// "mm/dd/yy" from the clock's "mm-dd-yyyy".
std::string todayText(std::string_view clockDate);
// The day number of the clock's "mm-dd-yyyy"; nothing when it is not a storable day.
std::optional<int> todayDay(std::string_view clockDate);

// A date typed to set the programs' clock: month/day/year as textToDay reads it (a year
// below 100 by the same window). Only dates whose day number a price record can hold
// are taken, so that today's day always exists.
std::optional<CalendarDate> parseCalendarDate(std::string_view text);

}  // namespace vsl
