#include "chart/studies/accumulation_distribution.h"

#include "chart/studies/day_chunks.h"

namespace vsl::chart {

namespace {

using day_pair_detail::TwoDoubles;
using day_pair_detail::TwoFloats;

// One field of two records widened: each day's prices stand 28 bytes apart, so the pair
// is gathered first and converted with one instruction.
template <float PriceRecord::*Field>
TwoDoubles widenField(const PriceRecord& first, const PriceRecord& second) {
    return __builtin_convertvector((TwoFloats{first.*Field, second.*Field}), TwoDoubles);
}

}  // namespace

DayValues accumulationDistribution(std::span<const PriceRecord> days) {
    DayValues line = daysWithValuesFrom(days.size(), 1);
    float* values = line.data() + 1;
    double total = 0;
    // Two days at a time: their flows side by side (one division for both), then added to
    // the total in day order. A day without a range divides by 1 and its flow is then 0.
    std::size_t k = 0;
    for (; k + 2 <= days.size(); k += 2) {
        const PriceRecord& first = days[k];
        const PriceRecord& second = days[k + 1];
        const TwoDoubles high = widenField<&PriceRecord::high>(first, second);
        const TwoDoubles low = widenField<&PriceRecord::low>(first, second);
        const TwoDoubles close = widenField<&PriceRecord::close>(first, second);
        const TwoDoubles volume = widenField<&PriceRecord::volume>(first, second);
        const TwoDoubles range = high - low;
        const auto hasRange = range != 0;
        const TwoDoubles location = ((close - low) - (high - close)) / (hasRange ? range : TwoDoubles{1, 1});
        const TwoDoubles flow = (hasRange ? location : TwoDoubles{0, 0}) * volume;
        const double earlier = total + flow[0];
        total = earlier + flow[1];
        narrowPair(earlier, total, values + k);
    }
    if (k < days.size()) {
        const PriceRecord& day = days[k];
        const double high = day.high, low = day.low, close = day.close;
        const double range = high - low;
        total = total + (range != 0 ? ((close - low) - (high - close)) / range : 0.0) * day.volume;
        values[k] = static_cast<float>(total);
    }
    return line;
}

}  // namespace vsl::chart
