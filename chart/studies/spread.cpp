#include "chart/studies/spread.h"

namespace vsl::chart {

DayValues spread(std::span<const PriceRecord> days, std::span<const PriceRecord> other, SpreadKind kind) {
    DayValues line = daysWithoutValues(days.size());
    if (other.empty()) return line;
    const int lastDate = other.back().day;
    std::size_t next = 0;  // the first day of the second series after the chart day
    for (std::size_t k = 0; k < days.size(); ++k) {
        const int date = days[k].day;
        while (next < other.size() && other[next].day <= date) ++next;
        if (next == 0 || date > lastDate) continue;
        const double close = days[k].close;
        const double against = other[next - 1].close;
        if (kind == SpreadKind::Difference) line[k + 1] = singleOrNoValue(close - against);
        else if (against != 0) line[k + 1] = singleOrNoValue(close / against);
    }
    return line;
}

}  // namespace vsl::chart
