#include "shared/large_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vsl {

namespace {

// The large page of the processors the program runs on (x86-64, and arm64 with 4 KB
// pages); a system whose large page is larger takes the advice only where it fits.
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

}  // namespace

void adviseLargePages(void* begin, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const auto first = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t from = (first + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = (first + bytes) & ~(kLargePage - 1);
    // Advice, not a demand: a system that cannot follow it fills small pages as before.
    if (from < to) (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)bytes;
#endif
}

std::size_t largePageSlack(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    return bytes >= 2 * kLargePage ? kLargePage : 0;
#else
    (void)bytes;
    return 0;
#endif
}

}  // namespace vsl
