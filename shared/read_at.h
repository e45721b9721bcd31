// Reads at a position of an open file, going on where the system cut a read short or a
// signal interrupted it: several threads read one file this way at once, each its own
// stretch, without a shared file position.
#pragma once

#include <sys/types.h>
#include <cstddef>
#include <cstdint>

namespace vsl {

// Up to `size` bytes at `offset`, fewer only at the end of the file; -1 on an error
// (errno says which).
ssize_t readAt(int descriptor, void* into, std::size_t size, std::uint64_t offset);

// Exactly `size` bytes at `offset`: false on an error or an end of the file before them.
inline bool readExactlyAt(int descriptor, void* into, std::size_t size, std::uint64_t offset) {
    return readAt(descriptor, into, size, offset) == static_cast<ssize_t>(size);
}

}  // namespace vsl
