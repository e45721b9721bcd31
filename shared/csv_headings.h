// The names a CSV heading gives its columns, in the languages of the banks, brokers and
// quote sites whose downloads people chart.
#pragma once

#include <string_view>

namespace vsl {

enum class CsvRole {
    Date,
    Timestamp,  // a date or time column the date is taken from when there is no date column
    Open,
    High,
    Low,
    Close,
    AdjustedClose,
    Volume,
    OpenInterest,
    Ignored,
};

struct CsvHeadingWord {
    CsvRole role = CsvRole::Ignored;
    bool english = true;  // false for a word only another language uses ("Schlusskurs")
};

// The role of a heading field, its name matched without regard to case, accents, blanks
// and punctuation ("<OPEN>", "Adj. Close", "Eröffnung", "Vol."); Ignored for any other.
CsvHeadingWord csvHeadingWord(std::string_view field);

}  // namespace vsl
