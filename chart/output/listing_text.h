// The lines of the printed data listing: a heading, then one line a day, each value at a
// fixed print position (1-based columns).
#pragma once

#include <string>
#include <string_view>

#include "shared/price_file.h"

namespace vsl::chart {

// "Date" at 1, "Open" 11, "High" 24, "Low" 35, "Close" 46, "Vol." 57, "Op.Int." 68.
std::string listingHeading();

// Month and day with a leading blank instead of a zero, and the two-digit year:
// " 1/ 5/90", "12/25/89", " 2/29/00".
std::string listingDateText(int day);

// The date at 1, then open 11, high 22, low 33, close 44, volume 55 and open interest 66,
// each as its number text and one blank. A value that runs past the next position pushes
// the rest of the line right, so nothing is ever overwritten.
std::string listingLine(const PriceRecord& record);

// `text` starting at 1-based `column` of `line`: blanks up to the column, or straight on
// when the line already reaches it.
void appendAtColumn(std::string& line, int column, std::string_view text);

}  // namespace vsl::chart
