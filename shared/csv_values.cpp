#include "shared/csv_values.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shared/calendar.h"
#include "shared/csv_float.h"
#include "shared/text_folding.h"

namespace vsl {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The whole text as a number of `minimum` to `maximum` digits.
std::optional<int> digitsOf(std::string_view text, std::size_t minimum, std::size_t maximum) {
    // The callers ask for at most eight digits, which an int can hold.
    if (text.size() < minimum || text.size() > maximum) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

struct DateParts {
    std::string_view first, second, third;
};

// Three parts separated by `mark`, or nothing.
std::optional<DateParts> splitDate(std::string_view text, char mark) {
    const std::size_t one = text.find(mark);
    if (one == std::string_view::npos) return std::nullopt;
    const std::size_t two = text.find(mark, one + 1);
    if (two == std::string_view::npos || text.find(mark, two + 1) != std::string_view::npos) return std::nullopt;
    return DateParts{text.substr(0, one), text.substr(one + 1, two - one - 1), text.substr(two + 1)};
}

int dayOf(std::optional<int> year, std::optional<int> month, std::optional<int> day) {
    return year && month && day ? csvDayOf(*year, *month, *day) : kNoDay;
}

CsvDate oneReading(int day) { return {day, day}; }

// A year of two digits in the programs' window (73-99 the 1900s, 00-72 the 2000s), or of
// four digits as written, which must be 100 or more.
std::optional<int> yearOf(std::string_view text) {
    if (const auto two = digitsOf(text, 2, 2)) return *two + (*two >= 73 ? 1900 : 2000);
    const auto four = digitsOf(text, 4, 4);
    if (!four || *four < 100) return std::nullopt;
    return four;
}

// The date without a time of day after it ("2004-08-19 16:00:00", "2004-08-19T00:00Z").
std::string_view withoutTime(std::string_view field) {
    // The shortest date, such as "8/9/04", has six characters, so a time cannot begin before index
    // 6. A digit must follow the blank or T: "8/9/04 16:00" becomes "8/9/04".
    for (std::size_t i = 6; i + 1 < field.size(); ++i) {
        if ((field[i] == ' ' || field[i] == 'T') && isDigit(field[i + 1])) return field.substr(0, i);
    }
    return field;
}

// Full month names in English and in the heading languages, folded; a name is also
// known by any abbreviation of three letters or more ("Sept", "janv", "Mär") that no
// other month's name begins with.
struct MonthName {
    std::string_view folded;
    int month;
};
constexpr std::array kMonthNames = {
    MonthName{"january", 1},
    MonthName{"february", 2},
    MonthName{"march", 3},
    MonthName{"april", 4},
    MonthName{"may", 5},
    MonthName{"june", 6},
    MonthName{"july", 7},
    MonthName{"august", 8},
    MonthName{"september", 9},
    MonthName{"october", 10},
    MonthName{"november", 11},
    MonthName{"december", 12},
    // German
    MonthName{"januar", 1},
    MonthName{"februar", 2},
    MonthName{"marz", 3},
    MonthName{"maerz", 3},
    MonthName{"mai", 5},
    MonthName{"juni", 6},
    MonthName{"juli", 7},
    MonthName{"oktober", 10},
    MonthName{"dezember", 12},
    // French
    MonthName{"janvier", 1},
    MonthName{"fevrier", 2},
    MonthName{"mars", 3},
    MonthName{"avril", 4},
    MonthName{"juin", 6},
    MonthName{"juillet", 7},
    MonthName{"aout", 8},
    MonthName{"septembre", 9},
    MonthName{"octobre", 10},
    MonthName{"novembre", 11},
    MonthName{"decembre", 12},
    // Spanish
    MonthName{"enero", 1},
    MonthName{"febrero", 2},
    MonthName{"marzo", 3},
    MonthName{"abril", 4},
    MonthName{"mayo", 5},
    MonthName{"junio", 6},
    MonthName{"julio", 7},
    MonthName{"agosto", 8},
    MonthName{"septiembre", 9},
    MonthName{"setiembre", 9},
    MonthName{"octubre", 10},
    MonthName{"noviembre", 11},
    MonthName{"diciembre", 12},
    // Italian
    MonthName{"gennaio", 1},
    MonthName{"febbraio", 2},
    MonthName{"aprile", 4},
    MonthName{"maggio", 5},
    MonthName{"giugno", 6},
    MonthName{"luglio", 7},
    MonthName{"settembre", 9},
    MonthName{"ottobre", 10},
    MonthName{"dicembre", 12},
    // Dutch
    MonthName{"januari", 1},
    MonthName{"februari", 2},
    MonthName{"maart", 3},
    MonthName{"mrt", 3},
    MonthName{"mei", 5},
    MonthName{"augustus", 8},
    // Portuguese
    MonthName{"janeiro", 1},
    MonthName{"fevereiro", 2},
    MonthName{"marco", 3},
    MonthName{"maio", 5},
    MonthName{"junho", 6},
    MonthName{"julho", 7},
    MonthName{"setembro", 9},
    MonthName{"outubro", 10},
    MonthName{"dezembro", 12},
};

// Nothing for an abbreviation two months share ("jui": juin or juillet).
std::optional<int> monthOfName(std::string_view word) {
    const std::string folded = foldedWord(word);
    if (folded.size() < 3) return std::nullopt;
    std::optional<int> month;
    for (const MonthName& name : kMonthNames) {
        if (!name.folded.starts_with(folded)) continue;
        if (month && *month != name.month) return std::nullopt;
        month = name.month;
    }
    return month;
}

bool isDateMark(char c) { return c == ' ' || c == '-' || c == '.' || c == ',' || c == '/'; }

// 19-Sep-03, 19-Sep-2003, Sep 19, 2003, 19 Sep 2003, 19 oct. 2003: a day, a month name and
// a year, or a month name, a day and a year, with blanks or marks between them.
int namedMonthDay(std::string_view field) {
    std::array<std::string_view, 3> parts;
    std::size_t at = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) {
            const std::size_t from = at;
            while (at < field.size() && isDateMark(field[at])) ++at;
            if (at == from) return kNoDay;
        }
        const std::size_t from = at;
        if (at < field.size() && isDigit(field[at])) {
            while (at < field.size() && isDigit(field[at])) ++at;
        } else {
            while (at < field.size() && isWordByte(field[at])) ++at;
        }
        if (at == from) return kNoDay;
        parts[k] = field.substr(from, at - from);
    }
    // A time of day may follow.
    if (at < field.size() &&
        !((field[at] == ' ' || field[at] == 'T') && at + 1 < field.size() && isDigit(field[at + 1])))
        return kNoDay;
    const bool monthFirst = !isDigit(parts[0][0]);
    const std::string_view name = monthFirst ? parts[0] : parts[1];
    const std::string_view day = monthFirst ? parts[1] : parts[0];
    if (isDigit(name[0])) return kNoDay;
    return dayOf(yearOf(parts[2]), monthOfName(name), digitsOf(day, 1, 2));
}

// The number with its thousands separators taken out and its decimal mark made a point,
// into `out`; false when a separator stands anywhere but between groups of three digits
// before the decimal mark.
bool plainNumber(std::string_view text, char group, char decimal, std::string& out) {
    out.clear();
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) out += text[at++];
    std::size_t digitsInGroup = 0;
    bool grouped = false;
    for (; at < text.size() && (isDigit(text[at]) || text[at] == group); ++at) {
        if (text[at] == group) {
            // The first group may hold one to three digits and later ones exactly three:
            // "1,234,567" passes, "1234,567" and "12,,345" do not.
            if (digitsInGroup == 0 || digitsInGroup > 3 || (grouped && digitsInGroup != 3)) return false;
            grouped = true;
            digitsInGroup = 0;
            continue;
        }
        out += text[at];
        ++digitsInGroup;
    }
    if (grouped && digitsInGroup != 3) return false;
    // From the first character that is neither digit nor separator on, text is copied as it is
    // apart from the decimal mark; from_chars judges exponents and stray letters.
    for (; at < text.size(); ++at) {
        if (text[at] == group) return false;
        out += text[at] == decimal ? '.' : text[at];
    }
    return true;
}

bool sameLetters(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] + 32) : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The currency signs, in UTF-8 and in the one byte of the Windows Latin-1 code page.
constexpr std::array<std::string_view, 7> kCurrencySigns = {"$",    "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5",
                                                            "\x80", "\xA3",         "\xA5"};

// The field without one currency sign before it (after a minus, "-$1.5", too) or after
// it; the sign's neighbouring blanks go with it. `scratch` holds a rebuilt "-1.5".
std::string_view withoutCurrency(std::string_view field, std::string& scratch) {
    for (std::string_view sign : kCurrencySigns) {
        if (field.starts_with(sign)) return trimmedBlanks(field.substr(sign.size()));
        if (field.ends_with(sign)) return trimmedBlanks(field.substr(0, field.size() - sign.size()));
        if (field.size() > 1 && (field[0] == '-' || field[0] == '+') && field.substr(1).starts_with(sign)) {
            scratch.assign(1, field[0]);
            scratch += trimmedBlanks(field.substr(1 + sign.size()));
            return scratch;
        }
    }
    return field;
}

// The power of ten of an amount's K, M or B.
int suffixExponent(char c) {
    switch (c) {
        case 'K':
        case 'k': return 3;
        case 'M':
        case 'm': return 6;
        case 'B':
        case 'b': return 9;
        default: return 0;
    }
}

}  // namespace

int csvDayOf(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return kNoDay;
    const int number = dayNumber(CalendarDate{year, month, day});
    return number < kLowestDay || number > kHighestDay ? kNoDay : number;
}

void CsvMonthDays::learn(int year, int month) {
    year_ = year;
    month_ = month;
    const bool valid = month >= 1 && month <= 12;
    days_ = valid ? daysInMonth(year, month) : 0;
    firstDay_ = valid ? dayNumber(CalendarDate{year, month, 1}) : 0;
}

CsvDate csvDate(std::string_view field) {
    if (field.size() == 8) {
        if (const auto whole = digitsOf(field, 8, 8))
            return oneReading(dayOf(*whole / 10000, *whole / 100 % 100, *whole % 100));
    }
    if (!field.empty() && (isWordByte(field[0]) || (field.size() > 2 && isWordByte(field[2])) ||
                           (field.size() > 3 && isWordByte(field[3]))))
        if (const int day = namedMonthDay(field); day != kNoDay) return oneReading(day);
    field = withoutTime(field);
    if (const auto parts = splitDate(field, '-'))
        return oneReading(
            dayOf(digitsOf(parts->first, 4, 4), digitsOf(parts->second, 1, 2), digitsOf(parts->third, 1, 2)));
    if (const auto parts = splitDate(field, '.'))
        return oneReading(
            dayOf(digitsOf(parts->third, 4, 4), digitsOf(parts->second, 1, 2), digitsOf(parts->first, 1, 2)));
    if (const auto parts = splitDate(field, '/')) {
        if (parts->first.size() == 4)
            return oneReading(
                dayOf(digitsOf(parts->first, 4, 4), digitsOf(parts->second, 1, 2), digitsOf(parts->third, 1, 2)));
        const auto first = digitsOf(parts->first, 1, 2);
        const auto second = digitsOf(parts->second, 1, 2);
        const auto year = yearOf(parts->third);
        if (first && second && year) return {dayOf(year, first, second), dayOf(year, second, first)};
    }
    return {};
}

std::optional<int> unixTimeDay(std::string_view field) {
    const bool negative = field.starts_with('-');
    const std::string_view digits = negative ? field.substr(1) : field;
    if (digits.empty() || digits.size() > 15 || !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    long long magnitude = 0;
    for (char c : digits) magnitude = magnitude * 10 + (c - '0');
    // Rounded down, before 1970 too: -1 is the last second of 1969-12-31.
    auto floorDivided = [negative](long long size, long long unit) {
        return negative ? -((size + unit - 1) / unit) : size / unit;
    };
    const bool milliseconds = magnitude >= 10'000'000'000LL;
    const long long seconds = milliseconds ? floorDivided(magnitude, 1000) : (negative ? -magnitude : magnitude);
    const long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const long long day = days + dayNumber(CalendarDate{1970, 1, 1});
    if (day < kLowestDay || day > kHighestDay) return std::nullopt;
    return static_cast<int>(day);
}

CsvValue csvNumber(std::string_view field, CsvNumberForm form, CsvQuantity quantity, std::string& buffer) {
    if (field.empty() || field == "-" || sameLetters(field, "null") || sameLetters(field, "nan")) return {};
    std::string signScratch;
    if (quantity == CsvQuantity::Price && (!isDigit(field.front()) || !isDigit(field.back())))
        field = withoutCurrency(field, signScratch);
    int exponent = 0;
    if (quantity == CsvQuantity::Amount && field.size() > 1 && isDigit(field[field.size() - 2])) {
        exponent = suffixExponent(field.back());
        if (exponent > 0) field.remove_suffix(1);
    }
    // With decimal commas, dots are thousands separators where the number holds a comma
    // or more than one dot; a single dot alone is a decimal point (1.5 is 1.5).
    const bool commaDecimal = form == CsvNumberForm::DecimalComma && (field.find(',') != std::string_view::npos ||
                                                                      std::count(field.begin(), field.end(), '.') > 1);
    if (commaDecimal || field.find(',') != std::string_view::npos) {
        if (!plainNumber(field, commaDecimal ? '.' : ',', commaDecimal ? ',' : '.', buffer))
            return {CsvValue::Kind::Bad, 0};
        field = buffer;
    }
    // The number parser takes no plus sign.
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
        if (!field.empty() && (field.front() == '-' || field.front() == '+')) return {CsvValue::Kind::Bad, 0};
    }
    if (exponent > 0) {
        // Scaled in the decimal text, so that 10.60M is exactly 10,600,000 before its one
        // rounding; an exponent of its own makes the text no number.
        if (field.data() != buffer.data()) buffer.assign(field);
        buffer += 'e';
        buffer += static_cast<char>('0' + exponent);
        field = buffer;
    }
    float value = 0;
    const char* end = parsedFloat(field.data(), field.data() + field.size(), '.', value);
    if (end != field.data() + field.size()) return {CsvValue::Kind::Bad, 0};
    if (std::isnan(value)) return {};
    return {CsvValue::Kind::Number, value};
}

}  // namespace vsl
