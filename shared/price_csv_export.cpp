/*
 * Turns a price file into CSV text by way of a day store. Record 1 seeds the day range, loading
 * widens it to the days actually stored, and walking the store from its first day to its last puts
 * the rows in order. The output is replaced only after the last day has passed its check.
 */
#include "shared/price_csv_export.h"

#include <vector>

#include "shared/atomic_file.h"
#include "shared/calendar.h"
#include "shared/price_csv.h"

namespace vsl {

PriceCsvExport exportPriceCsv(const PriceFile& prices, const std::filesystem::path& csvFile) {
    PriceCsvExport result;
    // An empty file has no record 1, so it is refused here too.
    const std::optional<PriceRecord> first = prices.readRecord(1);
    if (!first) {
        result.error = "The price file cannot be read.";
        return result;
    }
    const DayStoreLoad load = loadDayStore(prices, first->day, first->day);
    if (load.readFailed) {
        result.error = "The price file cannot be read.";
        return result;
    }
    std::vector<PriceRecord> days;
    for (int day = load.store.firstDay(); day <= load.store.lastDay(); ++day) {
        if (!load.store.isPresent(day)) continue;
        PriceRecord record = load.store.at(day);
        if (!allFinite(record)) {
            result.error = "A value that is not a number on " + dayToText(day) + ".";
            return result;
        }
        record.day = static_cast<std::int16_t>(day);
        days.push_back(record);
    }
    std::string error;
    if (!replaceFileAtomically(csvFile, priceCsvText(days), &error)) {
        result.error = error;
        return result;
    }
    result.days = static_cast<std::int64_t>(days.size());
    return result;
}

}  // namespace vsl
