// The values of a CSV price file's fields: dates in the forms downloads use, and numbers
// read with std::from_chars, so that no locale can change what a file says.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vsl {

// The day number of a date field: YYYY-MM-DD, YYYYMMDD, YYYY/MM/DD, M/D/YYYY, M/D/YY
// (slashes are month first; a two-digit year as everywhere in the programs), D.M.YYYY
// (dots are day first), optionally followed by a blank or "T" and a time of day, which
// is ignored. Nothing for anything else, an invalid date or a day a price record cannot
// hold.
std::optional<int> csvDateDay(std::string_view field);

enum class CsvNumberForm {
    DecimalPoint,  // 1234.5, and "1,234.5" with thousands separators
    DecimalComma,  // files separated by semicolons: 1234,5, 1.234,5 and 1.234.567 (1234.5 too)
};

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
// separators must stand between groups of three digits before the decimal mark.
// `buffer` is scratch space, kept by the caller so that a file's rows reuse it.
CsvValue csvNumber(std::string_view field, CsvNumberForm form, std::string& buffer);

}  // namespace vsl
