// New days merged into a price file's own (the import's Merge): a day present in both
// is taken from the new ones, the old file's own disorder is mended on the way (a day's
// later record kept), and the result replaces the file atomically.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

#include "shared/price_file.h"

namespace vsl {

struct PriceMerge {
    bool written = false;
    bool readFailed = false;     // the old file could not be read: nothing was written
    std::size_t days = 0;        // the days of the merged file, when written
    std::string oldFileProblem;  // what the old file held out of order (empty: nothing)
    std::string error;           // why the write failed
};

// `records` in ascending day order, at least one.
PriceMerge mergeIntoPriceFile(const std::filesystem::path& hostFile, const PriceFile& old,
                              std::span<const PriceRecord> records);

}  // namespace vsl
