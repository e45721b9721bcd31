#include "shared/freed_memory.h"

#include <cstdlib>  // names the C library, which the test below reads

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vsl {

namespace {

// Blocks up to this size come from the heap (not from a mapping of their own, which is
// given back at once when freed), and the heap keeps up to this much free at its top.
// 32 megabytes is the most the allocator takes for the first.
constexpr int kKeptBytes = 32 * 1024 * 1024;

}  // namespace

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kKeptBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
#endif
}

}  // namespace vsl
