#include "chart/loading/series_range.h"

#include <algorithm>
#include <cmath>

#include "chart/loading/load_messages.h"
#include "shared/number_text.h"

namespace vsl::chart {

namespace {

// Records looked at in one go while a date range is searched for.
constexpr std::int64_t kScanRecords = 8192;
// Records read in one go: a block of them (230 KB) stays in the processor's caches until
// it is handed on.
constexpr std::int64_t kBlockRecords = 8192;

LoadedRange refused(std::string_view message) {
    LoadedRange loaded;
    loaded.refusal = std::string(message);
    return loaded;
}

LoadedRange readProblem(const ReadProblem& problem) {
    if (problem.kind == ReadProblem::Kind::BadDate) return refused(badDateMessage(problem.record));
    return refused(kMessageUnreadable);
}

// The days past `from` in the series, handed on.
void handOn(std::vector<PriceRecord>& series, std::size_t from, const DaysRead& daysRead) {
    if (daysRead && series.size() > from) daysRead(std::span(series).subspan(from));
}

LoadedRange readSpan(const RecordSource& source, std::int64_t first, std::int64_t count, const DaysRead& daysRead) {
    LoadedRange loaded;
    loaded.firstRecord = first;
    loaded.series.reserve(static_cast<std::size_t>(count) + 1);
    loaded.series.push_back(PriceRecord{});
    for (std::int64_t done = 0; done < count;) {
        const std::int64_t block = std::min(count - done, kBlockRecords);
        const std::size_t before = loaded.series.size();
        if (const ReadProblem problem = source.append(first + done, block, loaded.series)) return readProblem(problem);
        handOn(loaded.series, before, daysRead);
        done += block;
    }
    return loaded;
}

std::optional<PriceRecord> recordAt(const RecordSource& source, std::int64_t number, ReadProblem& problem) {
    std::vector<PriceRecord> one;
    problem = source.append(number, 1, one);
    if (problem) return std::nullopt;
    return one.front();
}

LoadedRange readDates(const RecordSource& source, std::int64_t usable, const RangeRequest& request,
                      const DaysRead& daysRead) {
    ReadProblem problem;
    const auto first = recordAt(source, 1, problem);
    if (!first) return readProblem(problem);
    const auto last = recordAt(source, usable, problem);
    if (!last) return readProblem(problem);
    int begin = std::max<int>(request.beginDay, first->day);
    int end = request.endDay.value_or(last->day);
    end = std::min<int>(end, last->day);

    LoadedRange loaded;
    loaded.series.reserve(static_cast<std::size_t>(std::min(dateRangeCapacity(begin, end), usable)) + 1);
    loaded.series.push_back(PriceRecord{});
    std::vector<PriceRecord> chunk;
    bool started = false;
    for (std::int64_t number = 1; number <= usable;) {
        const std::int64_t count = std::min(kScanRecords, usable - number + 1);
        chunk.clear();
        if (const ReadProblem chunkProblem = source.append(number, count, chunk)) return readProblem(chunkProblem);
        const std::size_t before = loaded.series.size();
        for (std::size_t k = 0; k < chunk.size(); ++k) {
            const PriceRecord& record = chunk[k];
            if (!started) {
                if (record.day < begin) continue;
                started = true;
                loaded.firstRecord = number + static_cast<std::int64_t>(k);
                loaded.series.push_back(record);
                continue;
            }
            if (loaded.series.back().day >= end) {
                handOn(loaded.series, before, daysRead);
                return loaded;
            }
            loaded.series.push_back(record);
        }
        handOn(loaded.series, before, daysRead);
        number += count;
    }
    if (!started) return refused(kMessageNoDays);
    return loaded;
}

}  // namespace

std::int64_t dateRangeCapacity(int beginDay, int endDay) {
    const double span = static_cast<double>(endDay) - beginDay;
    const double weeks = roundHalfEven(span / 7);
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(span + 7 - 2 * weeks));
}

LoadedRange loadRange(const RecordSource& source, FileKind kind, const RangeRequest& request,
                      const DaysRead& daysRead) {
    const std::int64_t usable = source.recordCount() - (isForeign(kind) ? 1 : 0);
    if (usable < 1) return refused(kMessageTooFew);
    switch (request.mode) {
        case RangeMode::LastEntries: {
            const std::int64_t count = std::min(request.count, usable);
            if (count < 1) return refused(kMessageBelowOne);
            return readSpan(source, usable - count + 1, count, daysRead);
        }
        case RangeMode::Positions: {
            const std::int64_t from = std::min(request.first, usable);
            const std::int64_t to = request.second;
            if (to < 1) return refused(kMessageBelowOne);
            if (to > from) return refused(kMessageNoDays);
            return readSpan(source, usable - from + 1, from - to + 1, daysRead);
        }
        case RangeMode::Dates: return readDates(source, usable, request, daysRead);
    }
    return refused(kMessageNoDays);
}

}  // namespace vsl::chart
