// The days of a file that a range request selects, read into a series.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "chart/loading/range_request.h"
#include "chart/loading/record_source.h"
#include "shared/price_file.h"

namespace vsl::chart {

struct LoadedRange {
    std::vector<PriceRecord> series;  // entry 0 unused; entries 1..n the days in file order
    std::int64_t firstRecord = 0;     // file record number of entry 1 (the days are consecutive)
    std::string refusal;              // why nothing can be charted; empty on success
    bool ok() const { return refusal.empty(); }
    int dayCount() const { return series.empty() ? 0 : static_cast<int>(series.size()) - 1; }
};

// The records a request selects:
// - last entries: the last `count` usable records (all of them when there are fewer);
// - positions: counting the last usable record as position 1, from position `first`
//   (held to the oldest record) back to position `second`;
// - dates: from the first record on or after the begin day (the file's first day when
//   begin is earlier) while the last one taken is before the end day (the last usable
//   day when there is no end, or when the end is later), stopping at the end of the file.
// In a foreign file the last record is not usable. A file without a usable record, a
// range wholly outside the file and a begin day after the last record are refused.
// `daysRead`, when given, is handed each block of days as soon as it is in the series
// (in order, every day once), while its records are still in the processor's caches.
using DaysRead = std::function<void(std::span<PriceRecord> days)>;
LoadedRange loadRange(const RecordSource& source, FileKind kind, const RangeRequest& request,
                      const DaysRead& daysRead = {});

// How many days a date range is expected to hold: five trading days a week plus a
// week's slack (span + 7 - 2 x weeks). Only a first reservation; a range holding more
// records (a file with weekend days) grows beyond it.
std::int64_t dateRangeCapacity(int beginDay, int endDay);

}  // namespace vsl::chart
