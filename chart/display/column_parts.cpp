#include "chart/display/column_parts.h"

#include <algorithm>

#include "chart/display/day_columns.h"
#include "shared/work_in_parts.h"

namespace vsl::chart {

namespace {

// A day's bar costs about 3 ns to gather, so a part of 65,536 days takes ~0.2 ms; the
// threads cost ~0.1 ms between them (the first to start waits on an idle processor, the
// others each on the one before it, and the calling thread wakes once they end). Past four
// parts the longest chart gains nothing more.
constexpr std::size_t kDaysPerPart = 65536;
constexpr std::size_t kMostParts = 4;

}  // namespace

std::size_t columnPartsWorthStarting(int days) {
    return partsWorthStarting(static_cast<std::size_t>(std::max(days, 0)), kDaysPerPart, kMostParts);
}

std::vector<int> columnPartStarts(const FrameAxes& axes, const ChartScale& scale, int firstDay, int lastDay,
                                  std::size_t parts) {
    parts = std::max<std::size_t>(parts, 1);
    const long long days = std::max(lastDay - firstDay + 1, 0);
    std::vector<int> starts{firstDay};
    for (std::size_t part = 1; part < parts; ++part) {
        const long long share = days * static_cast<long long>(part) / static_cast<long long>(parts);
        int start = std::max(firstDay + static_cast<int>(share), starts.back());
        if (start > firstDay && start <= lastDay) {
            // On to the first day past the column of the day before.
            DayColumns columns(axes, scale, 0.0f, lastDay);
            columns.at(start - 1);
            start = columns.runEnd() + 1;
        }
        starts.push_back(std::min(start, lastDay + 1));
    }
    starts.push_back(std::max(lastDay + 1, firstDay));
    return starts;
}

void gatherInColumnParts(StraightLineBatch& batch, const FrameAxes& axes, const ChartScale& scale, int firstDay,
                         int lastDay, std::size_t parts, const ColumnGather& gather) {
    const std::vector<int> starts = columnPartStarts(axes, scale, firstDay, lastDay, parts);
    parts = starts.size() - 1;
    // The parts' batches are made here, not on the parts' threads: a thread's first
    // allocation would set up an allocator arena of its own, which costs more than the part.
    std::vector<StraightLineBatch> later;
    later.reserve(parts - 1);
    for (std::size_t part = 1; part < parts; ++part) later.emplace_back(batch.frame());
    workInParts(parts, [&](std::size_t part) {
        if (starts[part] < starts[part + 1])
            gather(starts[part], starts[part + 1] - 1, part == 0 ? batch : later[part - 1]);
    });
    for (StraightLineBatch& part : later) batch.takeIn(part);
}

}  // namespace vsl::chart
