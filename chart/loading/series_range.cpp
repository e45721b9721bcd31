/*
 * Turns a RangeRequest into a series of consecutive file records. loadRange finds how many records
 * are usable, then converts last entries and positions into a first record and a count for
 * readRecordSpan, which can read them in several parts at once. Dates go to readDates, which scans
 * from record 1 in chunks because the place of a day is not known beforehand. Both leave entry 0
 * blank and pass the days to the optional intake block by block.
 */
#include "chart/loading/series_range.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "chart/loading/load_messages.h"
#include "shared/number_text.h"
#include "shared/work_in_parts.h"

namespace vsl::chart {

namespace {

// Records looked at in one go while a date range is searched for.
constexpr std::int64_t kScanRecords = 8192;

LoadedRange refused(std::string_view message) {
    LoadedRange loaded;
    loaded.refusal = std::string(message);
    return loaded;
}

LoadedRange readProblem(const ReadProblem& problem) {
    if (problem.kind == ReadProblem::Kind::BadDate) return refused(badDateMessage(problem.record));
    return refused(kMessageUnreadable);
}

std::optional<PriceRecord> recordAt(const RecordSource& source, std::int64_t number, ReadProblem& problem) {
    PriceRecord one;
    problem = source.read(number, std::span(&one, 1));
    if (problem) return std::nullopt;
    return one;
}

LoadedRange readDates(const RecordSource& source, std::int64_t usable, const RangeRequest& request, DayIntake* intake) {
    ReadProblem problem;
    const auto first = recordAt(source, 1, problem);
    if (!first) return readProblem(problem);
    const auto last = recordAt(source, usable, problem);
    if (!last) return readProblem(problem);
    // Begin and end are held to the days of the first and last usable records, which also keeps
    // the reservation below from being sized by dates far outside the file.
    int begin = std::max<int>(request.beginDay, first->day);
    int end = request.endDay.value_or(last->day);
    end = std::min<int>(end, last->day);

    LoadedRange loaded;
    loaded.series.reserve(static_cast<std::size_t>(std::min(dateRangeCapacity(begin, end), usable)) + 1);
    loaded.series.push_back(PriceRecord{});
    std::vector<PriceRecord> chunk(static_cast<std::size_t>(std::min(kScanRecords, usable)));
    // Hands the intake the entries added since `from`. The span is made only after a chunk's days
    // are appended, because push_back may move the series in memory. The first `from` is 1, so the
    // blank entry 0 is left out.
    const auto handOn = [&](std::size_t from) {
        if (intake && loaded.series.size() > from) intake->take(std::span(loaded.series).subspan(from));
    };
    bool started = false;
    for (std::int64_t number = 1; number <= usable;) {
        const std::int64_t count = std::min(kScanRecords, usable - number + 1);
        const std::span read = std::span(chunk).first(static_cast<std::size_t>(count));
        if (const ReadProblem chunkProblem = source.read(number, read)) return readProblem(chunkProblem);
        const std::size_t before = loaded.series.size();
        for (std::size_t k = 0; k < read.size(); ++k) {
            const PriceRecord& record = read[k];
            if (!started) {
                // Only the start is searched for by day; once it is found, later records are taken
                // in file order without another look at begin.
                if (record.day < begin) continue;
                started = true;
                loaded.firstRecord = number + static_cast<std::int64_t>(k);
                loaded.series.push_back(record);
                continue;
            }
            // Tests the last day taken, not the record at hand. With days 4, 6 and 9 and an end of
            // 7, day 9 is still taken, since 6 is before the end; the record after it stops the
            // scan.
            if (loaded.series.back().day >= end) {
                // The days taken from this unfinished chunk must still reach the intake before
                // returning.
                handOn(before);
                return loaded;
            }
            loaded.series.push_back(record);
        }
        handOn(before);
        number += count;
    }
    if (!started) return refused(kMessageNoDays);
    return loaded;
}

}  // namespace

std::int64_t dateRangeCapacity(int beginDay, int endDay) {
    // Computed as double so that two far-apart days cannot overflow int. A span of 30 gives 4
    // weeks and 30 + 7 - 8 = 29; an end well before the begin goes negative and is raised to 1.
    const double span = static_cast<double>(endDay) - beginDay;
    const double weeks = roundHalfEven(span / 7);
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(span + 7 - 2 * weeks));
}

std::size_t readInParts(std::int64_t count) {
    // A negative count would turn into a huge one as size_t, so it is held to 0 first.
    return partsWorthStarting(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)),
                              static_cast<std::size_t>(kRecordsPerPart), kMostParts);
}

LoadedRange readRecordSpan(const RecordSource& source, std::int64_t first, std::int64_t count, DayIntake* intake,
                           std::size_t parts) {
    LoadedRange loaded;
    loaded.firstRecord = first;
    loaded.series = unwrittenSeries(static_cast<std::size_t>(count) + 1);
    // The reads below fill entries 1 onward, so entry 0 has to be set here.
    loaded.series.front() = PriceRecord{};
    // Rounded up so that a short last block counts: 20000 records make 3 blocks.
    const std::int64_t blocks = (count + kBlockRecords - 1) / kBlockRecords;
    parts = std::clamp<std::size_t>(parts, 1, static_cast<std::size_t>(std::max<std::int64_t>(blocks, 1)));
    // Each part reads whole blocks, so a read problem and a day that is not finite fall in
    // the same block as in one read from the first block on; its intake takes in each
    // block once it is read. A part stops at its first read problem.
    struct PartRead {
        ReadProblem problem;
        DayIntake intake;
    };
    // Each part gets its own copy to gather into, so the parts never write to the caller's intake
    // while they run.
    const DayIntake fresh = intake ? intake->freshPart() : DayIntake{};
    std::vector<PartRead> reads(parts, PartRead{{}, fresh});
    workInParts(parts, [&](std::size_t part) {
        // Where a part starts, as a record offset; the next part's start is its end, so the parts
        // leave no gap and do not overlap. For 100000 records (13 blocks) in 4 parts the offsets
        // are 0, 24576, 49152 and 73728, and the end, 106496, is cut to 100000.
        const auto blockAt = [&](std::size_t partAt) {
            return std::min(
                count, blocks * static_cast<std::int64_t>(partAt) / static_cast<std::int64_t>(parts) * kBlockRecords);
        };
        PartRead& read = reads[part];
        for (std::int64_t done = blockAt(part), end = blockAt(part + 1); done < end; done += kBlockRecords) {
            // Offset 0 belongs in entry 1. The parts write to separate stretches of a series
            // already at full size, so nothing moves under them.
            const std::span days(loaded.series.data() + 1 + done,
                                 static_cast<std::size_t>(std::min(end - done, kBlockRecords)));
            read.problem = source.read(first + done, days);
            if (read.problem) return;
            if (intake) read.intake.take(days);
        }
    });
    // Goes through the parts in file order, not in the order they finished, so the earliest read
    // problem is the one reported. The intake may by then hold the parts before it.
    for (const PartRead& read : reads) {
        if (read.problem) return readProblem(read.problem);
        if (intake) intake->takeLater(read.intake);
    }
    return loaded;
}

LoadedRange loadRange(const RecordSource& source, FileKind kind, const RangeRequest& request, DayIntake* intake) {
    const std::int64_t usable = source.recordCount() - (isForeign(kind) ? 1 : 0);
    // A foreign file with a single record ends here too, as its last record does not count.
    if (usable < 1) return refused(kMessageTooFew);
    switch (request.mode) {
        case RangeMode::LastEntries: {
            const std::int64_t count = std::min(request.count, usable);
            if (count < 1) return refused(kMessageBelowOne);
            // With 1000 usable records and a count of 150, reading starts at record 851.
            return readRecordSpan(source, usable - count + 1, count, intake, readInParts(count));
        }
        case RangeMode::Positions: {
            const std::int64_t from = std::min(request.first, usable);
            const std::int64_t to = request.second;
            if (to < 1) return refused(kMessageBelowOne);
            // Happens when even the nearer position lies before the oldest record: positions 300
            // to 200 in a file of 100 give from = 100 and to = 200.
            if (to > from) return refused(kMessageNoDays);
            // Position p is record usable - p + 1: with 1000 usable records, positions 20 to 11
            // are the 10 records 981 to 990.
            return readRecordSpan(source, usable - from + 1, from - to + 1, intake, readInParts(from - to + 1));
        }
        case RangeMode::Dates: return readDates(source, usable, request, intake);
    }
    return refused(kMessageNoDays);
}

}  // namespace vsl::chart
