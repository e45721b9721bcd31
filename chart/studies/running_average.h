// The plain average of the last `count` values at every element, in double precision, as
// the studies of this kind share it.
#pragma once

#include <cstddef>

namespace vsl::chart {

// Calls take(k, average) for k = count - 1 .. size - 1, the average of elements
// k - count + 1 .. k. The sum is seeded in element order and then moved on by dropping
// the leaving value, then adding the new one. 1 <= count <= size.
template <typename Value, typename Take>
void forEachRunningAverage(const Value* values, std::size_t size, std::size_t count, Take take) {
    double sum = 0;
    for (std::size_t k = 0; k < count; ++k) sum = sum + static_cast<double>(values[k]);
    const double divisor = static_cast<double>(count);
    take(count - 1, sum / divisor);
    for (std::size_t k = count; k < size; ++k) {
        sum = sum - static_cast<double>(values[k - count]) + static_cast<double>(values[k]);
        take(k, sum / divisor);
    }
}

}  // namespace vsl::chart
