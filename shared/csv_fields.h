// CSV lines taken apart: the separator a file uses, and the fields of a line with their
// quotes and surrounding blanks taken off.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace vsl {

// Lines looked at to find the separator: enough to get past a heading and a title line.
inline constexpr int kSeparatorSampleLines = 5;

// Whether a line holds nothing but blanks.
bool isBlankLine(std::string_view line);

// Tab, semicolon or comma: the one found most often, outside quotes, on every one of the
// sample lines (the first kSeparatorSampleLines that are not blank; a tie goes to the one
// first named). Comma when none is found.
char detectCsvSeparator(std::span<const std::string_view> sampleLines);

// The fields of a line into `fields` (cleared first). A separator inside double quotes
// does not separate; blanks around a field are dropped, then a pair of quotes around it.
// A line holds at least one field.
void splitCsvLine(std::string_view line, char separator, std::vector<std::string_view>& fields);

}  // namespace vsl
