#include "chart/studies/window_extremes.h"

#include <algorithm>
#include <limits>

namespace vsl::chart {

WindowExtremes windowExtremes(std::span<const PriceRecord> days, std::size_t n) {
    WindowExtremes result;
    const std::size_t count = days.size();
    if (n < 1 || n > count) return result;
    result.highest.resize(count);
    result.lowest.resize(count);
    float* highest = result.highest.data();
    float* lowest = result.lowest.data();
    constexpr float kBelowAll = -std::numeric_limits<float>::infinity();
    constexpr float kAboveAll = std::numeric_limits<float>::infinity();
    // The backward extremes of the block before the current one: element j covers block
    // elements j .. n - 1; element n is the empty rest, so a window that is exactly one
    // block takes the forward extreme alone.
    std::vector<float> laterHigh(n + 1, kBelowAll);
    std::vector<float> laterLow(n + 1, kAboveAll);
    for (std::size_t start = 0; start < count; start += n) {
        const std::size_t end = std::min(start + n, count);
        float high = kBelowAll;
        float low = kAboveAll;
        if (start == 0) {
            for (std::size_t k = 0; k < end; ++k) {
                high = std::max(high, days[k].high);
                low = std::min(low, days[k].low);
            }
            highest[n - 1] = high;
            lowest[n - 1] = low;
        } else {
            for (std::size_t k = start; k < end; ++k) {
                high = std::max(high, days[k].high);
                low = std::min(low, days[k].low);
                const std::size_t j = k - start;
                highest[k] = std::max(laterHigh[j + 1], high);
                lowest[k] = std::min(laterLow[j + 1], low);
            }
        }
        if (end == count) break;  // no later block starts its windows here
        high = kBelowAll;
        low = kAboveAll;
        for (std::size_t k = end; k-- > start;) {
            high = std::max(high, days[k].high);
            low = std::min(low, days[k].low);
            laterHigh[k - start] = high;
            laterLow[k - start] = low;
        }
    }
    return result;
}

}  // namespace vsl::chart
