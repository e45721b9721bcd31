// The CSV import of price histories: any text is every row as a record or a refusal that
// names its line, and a record read is one a price file can hold.
#include <cmath>
#include <cstdlib>

#include "shared/price_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vsl::PriceCsvImport import = vsl::parsePriceCsv(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!import.ok()) {
        if (!import.records.empty()) std::abort();
        return 0;
    }
    for (const vsl::PriceRecord& record : import.records)
        if (!vsl::allFinite(record) || !vsl::isPresentDay(record)) std::abort();
    return 0;
}
