// The fold of days into weekly and monthly bars over any records a file can hold: in
// order, out of order, repeated, with zero prices. Every bar holds at least one day, no
// bar's day is out of the records' range, and each bar is dated by one of its days.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "chart/loading/period_fold.h"
#include "shared/price_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const vsl::chart::BarPeriod period = data[0] % 2 == 0 ? vsl::chart::BarPeriod::Week : vsl::chart::BarPeriod::Month;
    std::vector<vsl::PriceRecord> days;
    for (std::size_t at = 1; at + vsl::kPriceRecordSize <= size; at += vsl::kPriceRecordSize)
        days.push_back(vsl::decodePriceRecord(data + at));
    const vsl::chart::FoldedSeries folded = vsl::chart::foldIntoPeriods(days, 0, period);
    if (folded.bars.size() > days.size()) std::abort();
    if (days.empty() != folded.bars.empty()) std::abort();
    for (const vsl::PriceRecord& bar : folded.bars) {
        const bool dayOfTheRecords =
            std::any_of(days.begin(), days.end(), [&](const vsl::PriceRecord& day) { return day.day == bar.day; });
        if (!dayOfTheRecords) std::abort();
    }
    return 0;
}
