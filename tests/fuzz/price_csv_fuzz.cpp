// The CSV reader of price histories: any text is either days or a refusal that names what
// it met, and days read are ascending, one per day, present and finite, and the text the
// export writes of them reads back to the very same days. Prices adjusted by the file's
// adjusted closes stay present and finite.
#include <cstdlib>
#include <string_view>

#include "shared/price_adjustment.h"
#include "shared/price_csv.h"

namespace {

void checkDays(const vsl::PriceCsvRead& read) {
    for (std::size_t i = 0; i < read.records.size(); ++i) {
        const vsl::PriceRecord& record = read.records[i];
        if (!vsl::allFinite(record) || !vsl::isPresentDay(record)) std::abort();
        if (i > 0 && read.records[i - 1].day >= record.day) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vsl::PriceCsvRead read = vsl::readPriceCsv(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.ok()) {
        if (!read.records.empty() || read.errorLine < 0) std::abort();
        return 0;
    }
    if (read.records.empty() || read.rowsWithoutPrices < 0 || read.repeatedDays < 0) std::abort();
    if (read.hasAdjustedCloses() && read.adjustedCloses.size() != read.records.size()) std::abort();
    checkDays(read);
    const vsl::PriceCsvRead again = vsl::readPriceCsv(vsl::priceCsvText(read.records));
    if (!again.ok() || vsl::encodePriceRecords(again.records) != vsl::encodePriceRecords(read.records)) std::abort();
    if (read.hasAdjustedCloses()) {
        vsl::adjustForSplitsAndDividends(read);
        checkDays(read);
    }
    return 0;
}
