/*
 * Lays the old file's days into a day store, puts the new records over them and saves the store as
 * the whole file.
 */
#include "shared/price_merge.h"

namespace vsl {

PriceMerge mergeIntoPriceFile(const std::filesystem::path& hostFile, const PriceFile& old,
                              std::span<const PriceRecord> records) {
    PriceMerge merge;
    DayStoreLoad load = loadDayStore(old, records.front().day, records.back().day);
    if (load.readFailed) {
        merge.readFailed = true;
        return merge;
    }
    // Ascending order keeps each new day between front and back, so its slot exists; all-zero
    // prices drop the day.
    for (const PriceRecord& record : records) load.store.at(record.day) = record;
    if (!rewritePriceFile(hostFile, load.store, load.store.firstDay(), load.store.lastDay(), &merge.error))
        return merge;
    merge.written = true;
    for (int day = load.store.firstDay(); day <= load.store.lastDay(); ++day)
        merge.days += load.store.isPresent(day) ? 1 : 0;
    merge.oldFileProblem = load.problemText();
    return merge;
}

}  // namespace vsl
