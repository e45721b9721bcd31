#include "chart/studies/day_values.h"

#include <array>

namespace vsl::chart {

namespace {

struct SpareLine {
    void* block = nullptr;
    std::size_t bytes = 0;
};

// The thread's spares, newest last; what is still kept when the thread ends is freed.
struct SpareLines {
    std::array<SpareLine, kSpareLines> lines{};
    std::size_t count = 0;

    SpareLines() = default;
    SpareLines(const SpareLines&) = delete;
    SpareLines& operator=(const SpareLines&) = delete;
    ~SpareLines() {
        for (std::size_t k = 0; k < count; ++k) ::operator delete(lines[k].block);
    }
};

thread_local SpareLines spares;

}  // namespace

void* takeSpareLine(std::size_t bytes) noexcept {
    SpareLines& kept = spares;
    for (std::size_t k = kept.count; k-- > 0;) {
        if (kept.lines[k].bytes != bytes) continue;
        void* block = kept.lines[k].block;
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
        ::operator delete(kept.lines[0].block);
        for (std::size_t k = 1; k < kSpareLines; ++k) kept.lines[k - 1] = kept.lines[k];
        --kept.count;
    }
    kept.lines[kept.count++] = {block, bytes};
}

}  // namespace vsl::chart
