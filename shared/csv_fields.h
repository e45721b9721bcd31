// CSV text taken apart: lines (LF or CR LF), the separator a file uses, and the fields of
// a line with their quotes and surrounding blanks taken off.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vsl {

// The lines of a text one by one, without their line ends, numbered from 1.
class CsvLines {
public:
    explicit CsvLines(std::string_view text) : rest_(text) {}
    // The next line; false at the end of the text.
    bool next(std::string_view& line);
    // The number of the line `next` gave last.
    std::int64_t number() const { return number_; }

private:
    std::string_view rest_;
    std::int64_t number_ = 0;
    bool done_ = false;
};

// Tab, semicolon or comma: the one found most often, outside quotes, on every one of the
// first lines that hold anything (a tie goes to the one first named). Comma when none is
// found.
char detectCsvSeparator(std::string_view text);

// The fields of a line into `fields` (cleared first). A separator inside double quotes
// does not separate; blanks around a field are dropped, then a pair of quotes around it.
// A line holds at least one field.
void splitCsvLine(std::string_view line, char separator, std::vector<std::string_view>& fields);

}  // namespace vsl
