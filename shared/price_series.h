// The days of a chart in memory: a vector of records that can be made of records left
// unwritten, for a reader that writes every one itself, several threads at once each in
// its own stretch. A long file's records are megabytes of fresh pages; zeroing them
// first would fault every page in on one thread before the readers start.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "shared/price_file.h"

namespace vsl {

// What a record left for its reader is built from: the series' allocator writes
// nothing; anywhere else it is an empty record.
struct UnwrittenRecord {
    operator PriceRecord() const { return PriceRecord{}; }
};

template <typename T>
struct SeriesAllocator : std::allocator<T> {
    SeriesAllocator() = default;
    template <typename U>
    SeriesAllocator(const SeriesAllocator<U>&) noexcept {}

    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        std::construct_at(place, std::forward<Args>(args)...);
    }
    template <typename U>
    void construct(U*, UnwrittenRecord) noexcept {}
};

using PriceSeries = std::vector<PriceRecord, SeriesAllocator<PriceRecord>>;

// A series of `count` records left unwritten (one allocation, nothing filled): the
// caller writes each before anything reads it.
inline PriceSeries unwrittenSeries(std::size_t count) {
    // `count` tags to build from: a forward range whose length the vector learns in one step.
    struct Tags {
        using iterator_category = std::forward_iterator_tag;
        using value_type = UnwrittenRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const UnwrittenRecord*;
        using reference = const UnwrittenRecord&;
        std::size_t left = 0;
        reference operator*() const {
            static constexpr UnwrittenRecord tag;
            return tag;
        }
        Tags& operator++() {
            --left;
            return *this;
        }
        Tags operator++(int) {
            Tags before = *this;
            --left;
            return before;
        }
        bool operator==(const Tags&) const = default;
    };
    return PriceSeries(Tags{count}, Tags{0});
}

}  // namespace vsl
