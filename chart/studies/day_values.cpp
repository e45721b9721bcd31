#include "chart/studies/day_values.h"

#include <array>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace vsl::chart {

namespace {

struct SpareLine {
    void* block = nullptr;
    std::size_t bytes = 0;
};

// A kept block is marked unusable for the address sanitizer until it is handed out again
// (or back to the allocator), so a line read or written after it was let go of is still
// reported, as the allocator's own freed memory would be. This is the block made usable.
void* unpoisoned(const SpareLine& spare) {
    ASAN_UNPOISON_MEMORY_REGION(spare.block, spare.bytes);
    return spare.block;
}

// The thread's spares, newest last; what is still kept when the thread ends is freed.
struct SpareLines {
    std::array<SpareLine, kSpareLines> lines{};
    std::size_t count = 0;

    SpareLines() = default;
    SpareLines(const SpareLines&) = delete;
    SpareLines& operator=(const SpareLines&) = delete;
    ~SpareLines() {
        for (std::size_t k = 0; k < count; ++k) ::operator delete(unpoisoned(lines[k]));
    }
};

thread_local SpareLines spares;

}  // namespace

void* takeSpareLine(std::size_t bytes) noexcept {
    SpareLines& kept = spares;
    for (std::size_t k = kept.count; k-- > 0;) {
        if (kept.lines[k].bytes != bytes) continue;
        void* block = unpoisoned(kept.lines[k]);
        for (std::size_t later = k + 1; later < kept.count; ++later) kept.lines[later - 1] = kept.lines[later];
        --kept.count;
        return block;
    }
    return nullptr;
}

void keepSpareLine(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    SpareLines& kept = spares;
    if (kept.count == kSpareLines) {
        ::operator delete(unpoisoned(kept.lines[0]));
        for (std::size_t k = 1; k < kSpareLines; ++k) kept.lines[k - 1] = kept.lines[k];
        --kept.count;
    }
    ASAN_POISON_MEMORY_REGION(block, bytes);
    kept.lines[kept.count++] = {block, bytes};
}

}  // namespace vsl::chart
