// Price histories as CSV text, in the layouts people download them in, turned into price
// records; and price records written back as CSV text that reads in again to the same
// bytes. The chart program, the data entry program, the command-line tools and the
// browser page all read CSV through here, so they never disagree about a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/csv_limits.h"
#include "shared/file_text.h"
#include "shared/price_file.h"

namespace vsl {

// ".CSV" and ".TXT" (as the setup screen upper-cases them): the setup extensions whose
// files are CSV text.
bool isCsvExtension(std::string_view extension);

struct PriceCsvRead {
    std::vector<PriceRecord> records;  // ascending, one per day; empty when refused
    // Beside the records when the file has an adjusted close column: each day's
    // adjusted close, NaN for a day whose row had none. Empty otherwise.
    std::vector<float> adjustedCloses;
    std::int64_t rowsWithoutPrices = 0;  // rows skipped: every price empty, null, NaN, "-" or 0
    std::int64_t repeatedDays = 0;       // rows dropped because a later row had the same day
    std::int64_t errorLine = 0;          // the line a refusal names; 0 when it names none
    std::string error;                   // "Bad number in line 8"; empty when the file was read
    // What was done with the adjusted closes, for the notes: "prices as traded" or
    // "prices adjusted for splits and dividends" (see shared/price_adjustment.h).
    std::string adjustmentNote;
    bool ok() const { return error.empty(); }
    bool hasAdjustedCloses() const { return !adjustedCloses.empty(); }
};

// The whole text or nothing, read in one pass. Text in UTF-16 with its byte order mark
// is read as the text it holds. The separator (comma, semicolon or tab) is found from
// the first lines; with semicolons a comma in a number is its decimal mark. A first
// line whose first field is not a date is a heading, its names matched without regard
// to case, accents, blanks or punctuation, in English and the languages of European
// banks (see shared/csv_headings.cpp); without one the columns are date and close (two
// columns) or date, open, high, low, close, then volume and open interest when present.
// Where there is no date column, a timestamp column of Unix times gives the days. Date
// forms: see csvDate. Slash dates are read day first when any of them fits only so,
// month first when any fits only so, and otherwise day first in a file separated by
// semicolons or headed in another language than English; no file is read both ways.
// Prices may carry a currency sign, volumes a K, M or B. Rows may come in any order; the
// days are sorted and of a repeated day the later row is kept. A field that cannot be
// read, or a line longer than kLongestCsvLine, refuses the whole text with a message
// naming its line. Memory grows with the days kept, never with the text's length.
PriceCsvRead readPriceCsv(std::string_view text);

// A CSV file read as readPriceCsv reads text, streamed in pieces of a few pages. A long
// file's lines after its first few are read in parts, each on a thread of its own, with
// the outcome (days, notes, the refusal and the line it names) of a read in one pass.
struct PriceCsvFile {
    FileText::Status status = FileText::Status::NotFound;  // Read: `read` says what it held
    std::string error;                                     // why, when Unreadable
    std::uintmax_t bytes = 0;                              // the file's length, when Read
    PriceCsvRead read;
};
PriceCsvFile readPriceCsvFile(const std::filesystem::path& file);
// The same in at most `parts` parts, whatever the file's length (1: in one pass).
PriceCsvFile readPriceCsvFile(const std::filesystem::path& file, std::size_t parts);

// What a read met besides the days it took, for the line that reports it: "1 row without
// prices skipped; 2 repeated days, the later rows kept", then the adjustment note.
// Empty when nothing.
std::string priceCsvNotes(const PriceCsvRead& read);

// The heading Date,Open,High,Low,Close,Volume,OpenInterest and one line per record with
// its ISO date, each value as shortestText writes it, so it reads back to the same single.
// The records must be finite (allFinite); they are written in the order given.
std::string priceCsvText(std::span<const PriceRecord> records);

}  // namespace vsl
