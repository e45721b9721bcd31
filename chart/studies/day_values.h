// The day-indexed values a study computes. Sizing a line does not set its elements: every
// study writes each day itself (0 on the days it does not compute, as the study values
// expect), so filling the line with zeros first would be a second pass over it on every
// call, a few per cent of the cheapest studies' time.
//
// Nor does a line go back to the allocator when it is let go of: a thread keeps the last
// few it freed (up to kSpareLineBytes each) and hands one back when a line of the same
// size is asked for. The program works the same studies out again and again over the same
// days (every redraw, each file of a folder scan), and taking a block back is a few
// instructions where the allocator's round trip is about a hundred.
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

inline constexpr std::size_t kSpareLineBytes = 64 * 1024;
// A study keeps up to three lines (MACD, the stochastics), and two studies' lines are
// alive together while a redraw replaces one result by the next.
inline constexpr std::size_t kSpareLines = 6;

// A block of exactly `bytes` kept by this thread, taken out of its keeping, or nullptr.
void* takeSpareLine(std::size_t bytes) noexcept;
// Keeps a block of `bytes` for the thread's next line of that size, handing back to the
// allocator the spare kept longest when every place is taken.
void keepSpareLine(void* block, std::size_t bytes) noexcept;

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

    T* allocate(std::size_t count) {
        if (count <= kSpareLineBytes / sizeof(T))
            if (void* spare = takeSpareLine(count * sizeof(T))) return static_cast<T*>(spare);
        return std::allocator<T>::allocate(count);
    }
    void deallocate(T* block, std::size_t count) noexcept {
        if (count <= kSpareLineBytes / sizeof(T)) keepSpareLine(block, count * sizeof(T));
        else std::allocator<T>::deallocate(block, count);
    }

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
