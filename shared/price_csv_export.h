// A price file written out as a CSV file: the one export the data entry program and the
// command-line tool share, so that both write the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "shared/price_file.h"

namespace vsl {

struct PriceCsvExport {
    std::int64_t days = 0;  // days written
    std::string error;      // why nothing was written; empty on success
    bool ok() const { return error.empty(); }
};

// The file's days in ascending order, each once (of a day stored twice, the later record),
// days without prices left out, written as priceCsvText to `csvFile` (replaced whole, or
// not at all). A value that is not a finite number could not be read back, so it refuses
// the export, naming its day.
PriceCsvExport exportPriceCsv(const PriceFile& prices, const std::filesystem::path& csvFile);

}  // namespace vsl
