// The day-indexed values a study computes. Sizing a line does not set its elements: every
// study writes each day itself (0 on the days it does not compute, as the study values
// expect), so filling the line with zeros first would be a second pass over it on every
// call, a few per cent of the cheapest studies' time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace vsl::chart {

// An allocator whose default construction leaves the element as it is, for lines that are
// written in full after they are sized. A Debug build sets a float to a quiet NaN instead,
// so a day a study forgets to write shows in its tests rather than holding stale memory.
template <typename T>
struct UnfilledAllocator : std::allocator<T> {
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <typename U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(place)) U;
#ifndef NDEBUG
        if constexpr (std::is_same_v<U, float>) *place = std::numeric_limits<float>::quiet_NaN();
#endif
    }
    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
    }
};

template <typename T, typename U>
bool operator==(const UnfilledAllocator<T>&, const UnfilledAllocator<U>&) noexcept {
    return true;
}

// values[day] for days 0..N.
using DayValues = std::vector<float, UnfilledAllocator<float>>;

// Days 0..lastDay with days 0 .. zeroBefore - 1 set to 0 and the others left to the caller.
inline DayValues unfilledDays(std::size_t lastDay, std::size_t zeroBefore) {
    DayValues values(lastDay + 1);
    std::fill_n(values.data(), std::min(zeroBefore, values.size()), 0.0f);
    return values;
}

// A line compares with a plain list of values element by element.
inline bool operator==(const DayValues& line, const std::vector<float>& values) {
    return std::equal(line.begin(), line.end(), values.begin(), values.end());
}

}  // namespace vsl::chart
