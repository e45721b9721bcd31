/*
 * Converts between calendar dates, signed day numbers with 12/31/1982 as day 0, and
 * slash-separated text. The arithmetic rests on daysFromCivil, which counts from 1970, and on
 * calendarDate, which undoes it; both shift by the same kDayZeroCivil. Text is read by parseDate,
 * which settles the century and validates, and then storableDay applies the 16-bit range. The
 * weekday functions need only the day number. No state is kept, and refused input comes back as an
 * empty optional.
 */
#include "shared/calendar.h"

#include <cstdio>

namespace vsl {

namespace {

// Days from 1970-01-01 to a civil date, valid for every int year of interest.
constexpr long daysFromCivil(long year, int month, int day) {
    // Years are counted from March, so that a leap day falls at the end of a year and cannot shift
    // the months before it; January and February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 0 for March, 306 for
    // January (m = 10).
    const long dayOfYear = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr long kDayZeroCivil = daysFromCivil(1982, 12, 31);

// One to four digits; nothing else.
std::optional<int> shortNumber(std::string_view text) {
    // The length limit keeps the value at 9999 or less, so the sum below cannot overflow.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<CalendarDate> parseDate(std::string_view text) {
    text = trimBlanks(text);
    std::size_t first = text.find('/');
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t second = text.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    auto month = shortNumber(text.substr(0, first));
    auto day = shortNumber(text.substr(first + 1, second - first - 1));
    std::string_view yearText = text.substr(second + 1);
    auto year = shortNumber(yearText);
    if (!month || !day || !year) return std::nullopt;
    int fullYear = *year;
    // The window depends on the digits written, not on the value: "05" becomes 2005 and "83"
    // becomes 1983, but "083" is refused below.
    if (yearText.size() <= 2) {
        fullYear += *year >= 73 ? 1900 : 2000;
    } else if (*year < 100) {
        return std::nullopt;
    }
    // The month is checked first because daysInMonth uses it as an index into its table.
    if (*month < 1 || *month > 12) return std::nullopt;
    if (*day < 1 || *day > daysInMonth(fullYear, *month)) return std::nullopt;
    return CalendarDate{fullYear, *month, *day};
}

std::optional<int> storableDay(const CalendarDate& date) {
    long day = daysFromCivil(date.year, date.month, date.day) - kDayZeroCivil;
    if (day < kLowestDay || day > kHighestDay) return std::nullopt;
    return static_cast<int>(day);
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[month - 1];
}

int dayNumber(const CalendarDate& date) {
    return static_cast<int>(daysFromCivil(date.year, date.month, date.day) - kDayZeroCivil);
}

CalendarDate calendarDate(int day) {
    // Inverse of daysFromCivil.
    long z = day + kDayZeroCivil + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long dayOfEra = z - era * 146097;
    // Taking out the leap days before dividing by 365 keeps the last day of a leap year from
    // spilling into the next year. For day 1, z is 724216, era 4 and dayOfEra 139828, so yearOfEra
    // is 382 and dayOfYear 306; monthIndex 10 then gives January 1, 1983.
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthIndex = (5 * dayOfYear + 2) / 153;
    const int dayOfMonth = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return CalendarDate{static_cast<int>(year), month, dayOfMonth};
}

std::string dayToText(int day) {
    CalendarDate date = calendarDate(day);
    int yy = date.year % 100;
    if (yy < 0) yy += 100;
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month, date.day, yy);
    return text;
}

std::optional<int> textToDay(std::string_view text) {
    auto date = parseDate(text);
    if (!date) return std::nullopt;
    return storableDay(*date);
}

int weekday(int day) {
    // Day 1 gives 6, a Saturday. A C++ remainder takes the sign of the dividend, so days below -5
    // need 7 added: day -6 gives -1, then 6.
    int remainder = (day + 5) % 7;
    return remainder < 0 ? remainder + 7 : remainder;
}

int weekStart(int day) { return day - weekday(day) + 1; }

int weekEndAfter(int day) { return day + 7 - weekday(day); }

std::string normaliseDateSeparators(std::string_view text) {
    std::string result(text);
    if (result.find('/') != std::string::npos) return result;
    for (char separator : {'-', '\\', '.'}) {
        if (result.find(separator) == std::string::npos) continue;
        for (char& c : result) {
            if (c == separator) c = '/';
        }
        return result;
    }
    return result;
}

std::string todayText(std::string_view clockDate) {
    std::string text;
    if (clockDate.size() >= 8) {
        // "03-15-2004" keeps "03-15-" and "04", and the dashes then become slashes: "03/15/04".
        text = std::string(clockDate.substr(0, 6));
        text += clockDate.substr(clockDate.size() - 2);
    } else {
        text = std::string(clockDate);
    }
    for (char& c : text) {
        if (c == '-') c = '/';
    }
    return text;
}

std::optional<int> todayDay(std::string_view clockDate) { return textToDay(todayText(clockDate)); }

std::optional<CalendarDate> parseCalendarDate(std::string_view text) {
    auto date = parseDate(text);
    if (!date || !storableDay(*date)) return std::nullopt;
    return date;
}

}  // namespace vsl
