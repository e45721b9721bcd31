// Price histories as comma-separated text, Date,Open,High,Low,Close,Volume with ISO dates
// (an OpenInterest column may follow), turned into price records. Used by the import
// tool that makes the bundled sample files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/price_file.h"

namespace vsl {

struct PriceCsvImport {
    std::vector<PriceRecord> records;  // every row, in order; empty when refused
    std::string error;                 // "line N: ..." for the first row refused; empty when fine
    bool ok() const { return error.empty(); }
};

// The whole text or nothing: any bad row refuses the import. A row is refused for a
// wrong number of fields, a date that is not a real YYYY-MM-DD or lies outside the
// days a price file can hold, a date not after the row before, a value that is not a
// finite number, or four prices of 0 (such a day could not be stored).
PriceCsvImport parsePriceCsv(std::string_view text);

}  // namespace vsl
