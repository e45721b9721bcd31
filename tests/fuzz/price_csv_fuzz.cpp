// The CSV reader of price histories: any text is either days or a refusal that names what
// it met, and days read are ascending, one per day, present and finite, and the text the
// export writes of them reads back to the very same days. Prices adjusted by the file's
// adjusted closes stay present and finite. The same text read from a file in parts gives
// the very outcome of the one pass.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

void checkPartsAgree(std::string_view text, const vsl::PriceCsvRead& whole) {
    // A file of this process's own, there only while it is read.
    static const std::string scratch = "/tmp/price_csv_fuzz_" + std::to_string(getpid()) + ".csv";
    std::FILE* out = std::fopen(scratch.c_str(), "wb");
    if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0)
        std::abort();
    const vsl::PriceCsvFile file = vsl::readPriceCsvFile(scratch, 3);
    std::remove(scratch.c_str());
    const vsl::PriceCsvRead& parts = file.read;
    if (parts.error != whole.error || parts.errorLine != whole.errorLine || parts.records != whole.records ||
        parts.adjustedCloses.size() != whole.adjustedCloses.size() ||
        (!whole.adjustedCloses.empty() &&
         std::memcmp(parts.adjustedCloses.data(), whole.adjustedCloses.data(), whole.adjustedCloses.size() * 4) != 0) ||
        parts.repeatedDays != whole.repeatedDays || parts.rowsWithoutPrices != whole.rowsWithoutPrices)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vsl::PriceCsvRead read = vsl::readPriceCsv(text);
    checkPartsAgree(text, read);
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
