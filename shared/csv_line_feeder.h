// Hands the CSV reader the lines of a text given piece by piece, numbering them, and
// looks for the NUL that makes any text no CSV (and which outweighs every other refusal,
// wherever it stands).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shared/price_csv.h"
#include "shared/price_csv_reader.h"

namespace vsl {

class CsvLineFeeder {
public:
    explicit CsvLineFeeder(PriceCsvReader& reader) : reader_(reader) {}

    // The complete lines of `text`, and with `atEnd` its last, unended one; returns how
    // many bytes it took: the rest starts a line that the next piece completes.
    std::size_t feed(std::string_view text, bool atEnd) { return feedLines(text, atEnd, false); }
    // As feed, but only until the reader has learnt the layout (PriceCsvReader::settled):
    // the bytes taken end a line.
    std::size_t feedUntilSettled(std::string_view text) { return feedLines(text, false, true); }

    // A NUL met: nothing after it changes the outcome.
    bool settled() const { return nulLine_ != 0; }
    // The line of the first NUL, 0 for none.
    std::int64_t nulLine() const { return nulLine_; }
    // Lines given so far, each but the last ended by a newline (up to a NUL's line).
    std::int64_t lines() const { return lines_; }

    PriceCsvRead outcome() {
        return nulLine_ != 0 ? PriceCsvReader::refusal("Bad character", nulLine_) : reader_.finish();
    }

private:
    std::size_t feedLines(std::string_view text, bool atEnd, bool untilSettled);
    void take(std::string_view line);

    PriceCsvReader& reader_;
    std::int64_t lines_ = 0;
    std::int64_t nulLine_ = 0;
};

}  // namespace vsl
