/*
 * Turns the text of one CSV field into a day number or a single-precision number. csvDateDay drops
 * a time of day, picks the date form by length and separator, and leaves validation to dayOf or
 * textToDay. csvNumber sorts out missing values, has plainNumber rewrite the separators into the
 * caller's buffer where needed, and passes the result to from_chars, which must use up the whole
 * text. Both expect the blanks around a field to be gone already.
 */
#include "shared/csv_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "shared/calendar.h"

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

// Takes optionals so that digitsOf results can be passed on unchecked. The month's range is tested
// before daysInMonth, which uses it as an index.
std::optional<int> dayOf(std::optional<int> year, std::optional<int> month, std::optional<int> day) {
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;
    const int number = dayNumber(CalendarDate{*year, *month, *day});
    if (number < kLowestDay || number > kHighestDay) return std::nullopt;
    return number;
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

bool sameLetters(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] + 32) : text[i];
        if (c != lower[i]) return false;
    }
    return true;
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

}  // namespace

std::optional<int> csvDateDay(std::string_view field) {
    field = withoutTime(field);
    // 20040819 splits into 2004, 8 and 19. Eight characters that are not all digits, such as
    // "8/9/2004", go on to the forms below.
    if (field.size() == 8) {
        if (const auto whole = digitsOf(field, 8, 8))
            return dayOf(*whole / 10000, *whole / 100 % 100, *whole % 100);
    }
    if (const auto parts = splitDate(field, '-'))
        return dayOf(digitsOf(parts->first, 4, 4), digitsOf(parts->second, 1, 2), digitsOf(parts->third, 1, 2));
    if (const auto parts = splitDate(field, '.'))
        return dayOf(digitsOf(parts->third, 4, 4), digitsOf(parts->second, 1, 2), digitsOf(parts->first, 1, 2));
    if (const auto parts = splitDate(field, '/')) {
        if (parts->first.size() == 4)
            return dayOf(digitsOf(parts->first, 4, 4), digitsOf(parts->second, 1, 2), digitsOf(parts->third, 1, 2));
        // textToDay also takes years of one or three digits, so the shape is checked first:
        // "8/19/104" is refused here.
        const bool shaped = digitsOf(parts->first, 1, 2) && digitsOf(parts->second, 1, 2) &&
                            (digitsOf(parts->third, 2, 2) || digitsOf(parts->third, 4, 4));
        if (shaped) return textToDay(field);
    }
    return std::nullopt;
}

CsvValue csvNumber(std::string_view field, CsvNumberForm form, std::string& buffer) {
    if (field.empty() || field == "-" || sameLetters(field, "null") || sameLetters(field, "nan")) return {};
    // With decimal commas, dots are thousands separators where the number holds a comma
    // or more than one dot; a single dot alone is a decimal point (1.5 is 1.5).
    const bool commaDecimal = form == CsvNumberForm::DecimalComma &&
                              (field.find(',') != std::string_view::npos || std::count(field.begin(), field.end(), '.') > 1);
    // In a decimal-comma file "1.234,5" becomes "1234.5", while "1,234.5" is Bad, since its dot
    // stands after the decimal comma.
    if (commaDecimal || field.find(',') != std::string_view::npos) {
        if (!plainNumber(field, commaDecimal ? '.' : ',', commaDecimal ? ',' : '.', buffer))
            return {CsvValue::Kind::Bad, 0};
        field = buffer;
    }
    // std::from_chars takes no plus sign.
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
        // Without this, "+-5" would be read as -5 once its plus is gone.
        if (!field.empty() && (field.front() == '-' || field.front() == '+')) return {CsvValue::Kind::Bad, 0};
    }
    float value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Text left over, as in "12abc", makes the field Bad. from_chars accepts the word "inf"
    // without an error, so infinities need their own test.
    if (error != std::errc{} || end != field.data() + field.size() || std::isinf(value))
        return {CsvValue::Kind::Bad, 0};
    if (std::isnan(value)) return {};
    return {CsvValue::Kind::Number, value};
}

}  // namespace vsl
