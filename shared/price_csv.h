// Price histories as CSV text, in the layouts people download them in, turned into price
// records; and price records written back as CSV text that reads in again to the same
// bytes. The chart program, the data entry program and the command-line tools all read
// CSV through here, so they never disagree about a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/price_file.h"

namespace vsl {

// The longest CSV file the programs read (whole, into memory): 256 MiB, far beyond any
// daily history, which a day number limits to 65,536 days.
inline constexpr std::size_t kLargestCsvBytes = std::size_t{256} << 20;

struct PriceCsvRead {
    std::vector<PriceRecord> records;    // ascending, one per day; empty when refused
    std::int64_t rowsWithoutPrices = 0;  // rows skipped: every price empty, null, NaN, "-" or 0
    std::int64_t repeatedDays = 0;       // rows dropped because a later row had the same day
    std::int64_t errorLine = 0;          // the line a refusal names; 0 when it names none
    std::string error;                   // "Bad number in line 8"; empty when the file was read
    bool ok() const { return error.empty(); }
};

// The whole text or nothing. The separator (comma, semicolon or tab) is found from the
// first lines; with semicolons a comma in a number is its decimal mark. A first line
// whose first field is not a date is a heading, its names matched without regard to
// case, blanks, quotes, underscores or surrounding <>; without one the columns are date
// and close (two columns) or date, open, high, low, close, then volume and open interest
// when present. Dates: YYYY-MM-DD, YYYYMMDD, YYYY/MM/DD, M/D/YYYY, M/D/YY (the programs'
// two-digit years), D.M.YYYY. Rows may come in any order; the days are sorted and of a
// repeated day the later row is kept. A field that cannot be read refuses the whole text
// with a message naming its line.
PriceCsvRead readPriceCsv(std::string_view text);

// What a read met besides the days it took, for the line that reports it: "1 row without
// prices skipped; 2 repeated days, the later rows kept". Empty when nothing.
std::string priceCsvNotes(const PriceCsvRead& read);

// The heading Date,Open,High,Low,Close,Volume,OpenInterest and one line per record with
// its ISO date, each value as shortestText writes it, so it reads back to the same single.
// The records must be finite (allFinite); they are written in the order given.
std::string priceCsvText(std::span<const PriceRecord> records);

}  // namespace vsl
