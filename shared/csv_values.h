// The values of a CSV price file's fields: dates in the forms downloads use, and numbers
// read with Debian's fast_float, so that no locale can change what a file says.
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "shared/calendar.h"

namespace vsl {

inline constexpr int kNoDay = INT_MIN;

// A date field's day number both ways a slash date can be meant. Only a date of one or
// two digits, a second number and a year with slashes ("6/7/2003") has two readings:
// month first and day first; every other form has one, given as both. kNoDay where a
// reading gives no storable day.
struct CsvDate {
    int monthFirst = kNoDay;
    int dayFirst = kNoDay;
    bool isDate() const { return monthFirst != kNoDay || dayFirst != kNoDay; }
};

// YYYY-MM-DD, YYYYMMDD, YYYY/MM/DD, M/D/YYYY or D/M/YYYY, M/D/YY or D/M/YY (a two-digit
// year as everywhere in the programs), D.M.YYYY (dots are day first), and with the month
// named: 19-Sep-03, 19-Sep-2003, Sep 19, 2003, 19 Sep 2003, 19 oct. 2003 (English names
// in any case, and those of the heading languages), optionally followed by a blank or
// "T" and a time of day, which is ignored. An invalid date or a day a price record
// cannot hold gives no day.
CsvDate csvDate(std::string_view field);

// The day number of a year, month and day, or kNoDay when that is no date or a day a
// price record cannot hold.
int csvDayOf(int year, int month, int day);

// csvDayOf with the last month's first day and length kept: the rows of a file mostly
// follow each other within a month.
class CsvMonthDays {
public:
    int dayOf(int year, int month, int day) {
        if (year != year_ || month != month_) learn(year, month);
        if (day < 1 || day > days_) return kNoDay;
        const int number = firstDay_ + day - 1;
        return number < kLowestDay || number > kHighestDay ? kNoDay : number;
    }

private:
    void learn(int year, int month);
    int year_ = 0;
    int month_ = 0;  // none: no month matches until learnt
    int firstDay_ = 0;
    int days_ = 0;
};

// A Unix time: a whole number of seconds since 1970-01-01 UTC, or of milliseconds when
// it is 10,000,000,000 or more (no second count reaches a storable day that far), as
// its UTC day. Nothing for anything else or a day a price record cannot hold.
std::optional<int> unixTimeDay(std::string_view field);

enum class CsvNumberForm {
    DecimalPoint,  // 1234.5, and "1,234.5" with thousands separators
    DecimalComma,  // files separated by semicolons: 1234,5, 1.234,5 and 1.234.567 (1234.5 too)
};

// Prices may carry a currency sign; amounts (volume, open interest) may end in K, M or B
// for thousands, millions and billions ("10.60M" is 10,600,000).
enum class CsvQuantity { Price, Amount };

struct CsvValue {
    enum class Kind {
        Number,
        Missing,  // empty, "null", "NaN" or "-": no value that day
        Bad,      // not a number, an infinity, or beyond the single-precision range
    };
    Kind kind = Kind::Missing;
    float number = 0;
};

// A field as a single-precision number, rounded once from its decimal text. Thousands
// separators must stand between groups of three digits before the decimal mark. A
// currency sign ($, €, £, ¥) may stand before or after the number, a blank between.
// `buffer` is scratch space, kept by the caller so that a file's rows reuse it.
CsvValue csvNumber(std::string_view field, CsvNumberForm form, CsvQuantity quantity, std::string& buffer);

}  // namespace vsl
