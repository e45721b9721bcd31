// The days of a file that a range request selects, read into a series.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "chart/loading/day_intake.h"
#include "chart/loading/range_request.h"
#include "chart/loading/record_source.h"
#include "shared/price_series.h"

namespace vsl::chart {

struct LoadedRange {
    PriceSeries series;            // entry 0 unused; entries 1..n the days in file order
    std::int64_t firstRecord = 0;  // file record number of entry 1 (the days are consecutive)
    std::string refusal;           // why nothing can be charted; empty on success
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
// `intake`, when given, takes in each block of days as soon as it is in the series (every
// day once, in order), while its records are still in the processor's caches. A long
// count of records is read in parts at once (readInParts), each with its own intake,
// joined into `intake`; every problem is reported as a read in one go would meet it: the
// first read problem before a day that is not finite.
LoadedRange loadRange(const RecordSource& source, FileKind kind, const RangeRequest& request,
                      DayIntake* intake = nullptr);

// Records read in one go: a block of them (230 KB) stays in the processor's caches until
// the intake has taken it in.
inline constexpr std::int64_t kBlockRecords = 8192;

// How many parts a count of records is read in: one per kRecordsPerPart records (a
// thread's start is worth it only for tens of thousands), as many as the processors
// allow, at most kMostParts.
inline constexpr std::int64_t kRecordsPerPart = 32768;
inline constexpr std::size_t kMostParts = 8;
std::size_t readInParts(std::int64_t count);

// Records first .. first + count - 1 (count >= 1, all in the source) read as loadRange
// reads them, in `parts` stretches of whole blocks at once (1: in one go; never more
// parts than blocks).
LoadedRange readRecordSpan(const RecordSource& source, std::int64_t first, std::int64_t count, DayIntake* intake,
                           std::size_t parts);

// How many days a date range is expected to hold: five trading days a week plus a
// week's slack (span + 7 - 2 x weeks). Only a first reservation; a range holding more
// records (a file with weekend days) grows beyond it.
std::int64_t dateRangeCapacity(int beginDay, int endDay);

}  // namespace vsl::chart
