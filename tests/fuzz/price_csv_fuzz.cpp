// The CSV reader of price histories: any text is either days or a refusal that names what
// it met, and days read are ascending, one per day, present and finite, and the text the
// export writes of them reads back to the very same days.
#include <cstdlib>
#include <string_view>

#include "shared/price_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vsl::PriceCsvRead read = vsl::readPriceCsv(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.ok()) {
        if (!read.records.empty() || read.errorLine < 0) std::abort();
        return 0;
    }
    if (read.records.empty() || read.rowsWithoutPrices < 0 || read.repeatedDays < 0) std::abort();
    for (std::size_t i = 0; i < read.records.size(); ++i) {
        const vsl::PriceRecord& record = read.records[i];
        if (!vsl::allFinite(record) || !vsl::isPresentDay(record)) std::abort();
        if (i > 0 && read.records[i - 1].day >= record.day) std::abort();
    }
    const vsl::PriceCsvRead again = vsl::readPriceCsv(vsl::priceCsvText(read.records));
    if (!again.ok() || vsl::encodePriceRecords(again.records) != vsl::encodePriceRecords(read.records)) std::abort();
    return 0;
}
